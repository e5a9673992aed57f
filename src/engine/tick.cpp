// The gravity tick, line clearing, scoring and levels.
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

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
constexpr std::array<LevelStep, 18> kLevels = {{
    {10, 480, "1"},   {20, 440, "2"},   {30, 400, "3"},   {40, 360, "4"},   {50, 320, "5"},
    {60, 280, "6"},   {70, 240, "7"},   {80, 200, "8"},   {90, 165, "9"},   {100, 123, "10"},
    {110, 94, "11"},  {120, 85, "12"},  {130, 73, "13"},  {140, 62, "14"},  {150, 55, "15"},
    {160, 51, "16"},  {170, 48, "17"},  {std::numeric_limits<int>::max(), 45, "^DIE^"},
}};
// clang-format on

} // namespace

// A piece rests when a cell lies on row 1 or directly above a settled cell;
// the test only ever sets pieceType to 0.
void Engine::LandingTest() {
  const int col = state_.pieceCol;
  const int row = state_.pieceRow;
  for (const PieceCell cell : PieceCells(col, row)) {
    if (!state_.piece[cell.i][cell.j]) continue;
    const int c = cell.column;
    const int r = cell.row;
    if (r == 1) state_.pieceType = 0;
    if (c >= 1 && c <= kColumns && r - 1 >= 1 && Occupied(c, r - 1)) state_.pieceType = 0;
  }
}

StepResult Engine::GameTick() {
  if (state_.gameEnded) return {};
  LandingTest();
  if (state_.pieceType == 0) return SettleAndEnter();
  // Falling: only the top cell of each vertical run turns white.
  const int col = state_.pieceCol;
  const int row = state_.pieceRow;
  for (const PieceCell cell : PieceCells(col, row))
    if (state_.piece[cell.i][cell.j] && !state_.piece[cell.i][cell.j - 1]) Paint(cell.column, cell.row, kWhite);
  state_.pieceRow = row - 1;
  PaintFallingPiece(state_.pieceColor);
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
    result.gameOver = true;
    return result;
  }
  state_.pieceRow = state_.pieceRow - 1;
  PaintFallingPiece(state_.pieceColor);
  return result;
}

int Engine::Execute() {
  int cleared = 0;
  SetScoreText();
  SetScoreInfo();
  for (int yy = kRows; yy >= 1; --yy) {
    bool full = true;
    for (int xx = 1; xx <= kColumns; ++xx)
      if (!state_.board[xx][yy]) full = false;
    if (!full) continue;
    ++cleared;

    state_.score = AddPoints(state_.score, 150);
    if (state_.linesCleared < std::numeric_limits<std::int16_t>::max()) ++state_.linesCleared;
    char buffer[8];
    state_.labels.lines.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, state_.linesCleared).ptr);
    state_.labels.changed = true;
    SetScoreInfo();
    // 64-bit, so that no mark, however far off, can overflow the difference.
    if (std::int64_t{state_.linesCleared} - state_.linesMark == 4) {
      // Rounded half to even: nearbyint under the default rounding mode.
      state_.score = AddPoints(state_.score, std::nearbyint(2000.0 * std::pow(state_.level, 1.5)));
    }
    SetScoreText();
    // Everything above moves down one row with its colours; row 25 keeps its
    // content and is also copied into row 24.
    for (int xx = 1; xx <= kColumns; ++xx)
      for (int shiftRow = yy; shiftRow <= kRows - 1; ++shiftRow) {
        state_.board[xx][shiftRow] = state_.board[xx][shiftRow + 1];
        state_.boardSquares.SetFill(coor(xx, shiftRow), state_.boardSquares.fill(coor(xx, shiftRow + 1)));
      }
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
      state_.labels.level = step.text;
      state_.labels.changed = true;
      state_.level = static_cast<std::int16_t>(level);
      return;
    }
    ++level;
  }
}

void Engine::MultiplierTick() {
  if (state_.gameEnded) return;
  state_.linesMark = state_.linesCleared;
}

} // namespace falbrik
