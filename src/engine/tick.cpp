// The gravity tick, line clearing, scoring and levels.
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/engine.h"

namespace falbrik {

namespace {

struct LevelStep {
  int maxLines; // the last line count of this level
  int period;   // GAMETIMER period in ms
  const char* text;
};

constexpr std::array<LevelStep, 18> kLevels = {{
    {10, 480, "1"},   {20, 440, "2"},   {30, 400, "3"},   {40, 360, "4"},   {50, 320, "5"},
    {60, 280, "6"},   {70, 240, "7"},   {80, 200, "8"},   {90, 165, "9"},   {100, 123, "10"},
    {110, 94, "11"},  {120, 85, "12"},  {130, 73, "13"},  {140, 62, "14"},  {150, 55, "15"},
    {160, 51, "16"},  {170, 48, "17"},  {std::numeric_limits<int>::max(), 45, "^DIE^"},
}};

constexpr std::int32_t kScoreMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kScoreMin = std::numeric_limits<std::int32_t>::min();

// Scores saturate at the 32-bit limits instead of overflowing.
std::int32_t AddPoints(std::int32_t score, double points) {
  if (std::isnan(points)) return score;
  const double sum = static_cast<double>(score) + points;
  if (sum >= kScoreMax) return kScoreMax;
  if (sum <= kScoreMin) return kScoreMin;
  return static_cast<std::int32_t>(sum);
}

} // namespace

// A piece rests when a cell lies on row 1 or directly above a settled cell;
// the test only ever sets pieceType to 0.
void Engine::LandingTest() {
  const int col = vars_.pieceCol.toInt();
  const int row = vars_.pieceRow.toInt();
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      if (!vars_.piece[i][j]) continue;
      const int c = col + i - 1;
      const int r = row - j + 1;
      if (r == 1) vars_.pieceType = 0;
      if (c >= 1 && c <= kColumns && r - 1 >= 1 && Occupied(c, r - 1)) vars_.pieceType = 0;
    }
}

void Engine::GameTick() {
  if (screen_.gameEnded) return;
  view_.TakeFocus();
  LandingTest();
  if (vars_.pieceType.toInt() == 0) {
    SettleFallingPiece();
    Execute();
    Coloring();
    if (screen_.gameEnded) return;
  } else {
    // Falling: only the top cell of each vertical run turns white.
    const int col = vars_.pieceCol.toInt();
    const int row = vars_.pieceRow.toInt();
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j)
        if (vars_.piece[i][j] && !vars_.piece[i][j - 1]) Paint(col + i - 1, row - j + 1, kWhite);
  }
  vars_.pieceRow = vars_.pieceRow.toInt() - 1;
  PaintFallingPiece(vars_.pieceColor.toInt());
}

void Engine::Execute() {
  SetScoreText();
  SetScoreInfo();
  for (int yy = kRows; yy >= 1; --yy) {
    bool full = true;
    for (int xx = 1; xx <= kColumns; ++xx)
      if (!vars_.board[xx][yy]) full = false;
    screen_.moveOk = full ? 1 : 0;
    if (!full) continue;

    view_.TakeFocus();
    vars_.score = AddPoints(vars_.score, 150);
    if (vars_.linesCleared < std::numeric_limits<std::int16_t>::max()) ++vars_.linesCleared;
    char buffer[8];
    labels_.lines.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, vars_.linesCleared).ptr);
    labels_.changed = true;
    SetScoreInfo();
    // 64-bit, so that no mark, however far off, can overflow the difference.
    if (std::int64_t{vars_.linesCleared} - screen_.linesMark.toInt() == 4) {
      // Rounded half to even: nearbyint under the default rounding mode.
      vars_.score = AddPoints(vars_.score, std::nearbyint(2000.0 * std::pow(vars_.level, 1.5)));
    }
    SetScoreText();
    // Everything above moves down one row with its colours; row 25 keeps its
    // content and is also copied into row 24.
    for (int xx = 1; xx <= kColumns; ++xx)
      for (int shiftRow = yy; shiftRow <= kRows - 1; ++shiftRow) {
        vars_.board[xx][shiftRow] = vars_.board[xx][shiftRow + 1];
        board_.SetFill(coor(xx, shiftRow), board_.fill(coor(xx, shiftRow + 1)));
      }
    screen_.shiftRow = kRows;
  }
}

void Engine::SetScoreInfo() {
  const int lines = vars_.linesCleared;
  if (lines < 0) return;
  int level = 1;
  for (const LevelStep& step : kLevels) {
    if (lines <= step.maxLines) {
      tickPeriod_ = step.period;
      view_.SetTickPeriod(step.period);
      labels_.level = step.text;
      labels_.changed = true;
      vars_.level = static_cast<std::int16_t>(level);
      return;
    }
    ++level;
  }
}

void Engine::MultiplierTick() {
  if (screen_.gameEnded) return;
  screen_.linesMark = vars_.linesCleared;
}

} // namespace falbrik
