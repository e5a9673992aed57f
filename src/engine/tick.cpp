// The gravity tick, line clearing, scoring and levels.
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/counter_texts.h"
#include "engine/engine.h"
#include "engine/points.h"

namespace falbrik {

namespace {

struct LevelStep {
  int maxLines; // the last line count of this level
  int period;   // GAMETIMER period in ms
  const char* text;
};

// clang-format off
constexpr std::array<LevelStep, kHighestLevel> kLevels = {{
    {10, 480, "1"},   {20, 440, "2"},   {30, 400, "3"},   {40, 360, "4"},   {50, 320, "5"},
    {60, 280, "6"},   {70, 240, "7"},   {80, 200, "8"},   {90, 165, "9"},   {100, 123, "10"},
    {110, 94, "11"},  {120, 85, "12"},  {130, 73, "13"},  {140, 62, "14"},  {150, 55, "15"},
    {160, 51, "16"},  {170, 48, "17"},  {std::numeric_limits<int>::max(), 45, "^DIE^"},
}};
// clang-format on

std::string WholeNumberText(long long number) {
  char buffer[24];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
}

} // namespace

std::string ShownScoreText(const GameState& game) {
  return game.shownScore.isSet() ? WholeNumberText(game.shownScore) : "0000000";
}

std::string LinesText(const GameState& game) { return WholeNumberText(game.linesCleared); }

std::string LevelText(int level) {
  if (level >= 1 && level <= kHighestLevel) return kLevels[level - 1].text;
  return WholeNumberText(level);
}

// A piece rests when a cell lies on row 1 or directly above a settled cell.
bool Engine::LandingTest() const {
  const Board& board = state_.board;
  bool rests = false;
  ForEachCoveredCell(state_.piece, [&](PieceCell cell) {
    if (cell.row == 1 || board.occupied(cell.column, cell.row - 1)) rests = true;
  });
  return rests;
}

StepResult Engine::Tick() {
  if (state_.gameEnded) return {};
  // A new game's first tick finds no piece yet and brings the first one in.
  if (LandingTest() || state_.piece.type == 0) return SettleAndEnter();
  // Falling: only the top cell of each vertical run turns white.
  FallingPiece& piece = state_.piece;
  const int row = piece.at.row;
  const PieceMatrix cells = piece.cells;
  Board& board = state_.board;
  ForEachCoveredCell(piece, [&](PieceCell cell) {
    if (!cells(cell.i, cell.j - 1)) board.Paint(cell.column, cell.row, kWhite);
  });
  piece.at.row = row - 1;
  PaintFallingPiece(piece.colour);
  return {.moved = true};
}

StepResult Engine::SettleAndEnter() {
  StepResult result{.settled = true};
  SettleFallingPiece();
  result.rowsCleared = Execute();
  // Execute works the level out before and after each row; the line count
  // only grows, so the period was set when the count ends up a real one.
  result.tickPeriodSet = state_.linesCleared >= 0;
  if (!Coloring()) {
    result.end = GameEnd::TopOut;
    return result;
  }
  state_.piece.at.row = state_.piece.at.row - 1;
  PaintFallingPiece(state_.piece.colour);
  return result;
}

int Engine::Execute() {
  int cleared = 0;
  state_.shownScore = state_.score;
  SetScoreInfo();
  for (int yy = kRows; yy >= 1; --yy) {
    if (!state_.board.RowFull(yy)) continue;
    ++cleared;

    state_.score = AddPoints(state_.score, 150);
    if (state_.linesCleared < std::numeric_limits<std::int16_t>::max()) ++state_.linesCleared;
    SetScoreInfo();
    // 64-bit, so that no mark, however far off, can overflow the difference.
    if (std::int64_t{state_.linesCleared} - state_.linesMark == 4) {
      // Rounded half to even: nearbyint under the default rounding mode.
      state_.score = AddPoints(state_.score, std::nearbyint(2000.0 * std::pow(state_.level, 1.5)));
    }
    state_.shownScore = state_.score;
    state_.board.RemoveRow(yy);
  }
  return cleared;
}

void Engine::SetScoreInfo() {
  const int lines = state_.linesCleared;
  if (lines < 0) return;
  int level = 1;
  for (const LevelStep& step : kLevels) {
    if (lines <= step.maxLines) {
      state_.tickPeriod = std::chrono::milliseconds(step.period);
      state_.level = static_cast<std::int16_t>(level);
      return;
    }
    ++level;
  }
}

void Engine::MultiplierSecond() {
  if (state_.gameEnded) return;
  state_.linesMark = state_.linesCleared;
}

} // namespace falbrik
