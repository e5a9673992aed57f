// The player's moves: rotate, drop, left and right. Each tests the board
// first, refuses silently, and repaints only the squares that change.
#include "engine/engine.h"

namespace falbrik {

bool Engine::Matches(const Value& binding, int keyCode) const {
  if (binding.isNumber()) return binding.toInt() == keyCode;
  auto number = binding.asNumber();
  return number && *number == keyCode;
}

void Engine::HandleGameKey(int keyCode) {
  if (screen_.gameEnded) return;
  const int type = vars_.pieceType.toInt();
  if (Matches(vars_.keys[Binding::Rotate], keyCode) && type > 1) {
    Rotate();
  } else if (Matches(vars_.keys[Binding::Drop], keyCode) && type > 0) {
    DropStep();
    if (screen_.gameEnded) return;
  } else if (Matches(vars_.keys[Binding::Left], keyCode)) {
    MoveLeft();
  } else if (Matches(vars_.keys[Binding::Right], keyCode)) {
    MoveRight();
  }
  ErrorTrap();
}

void Engine::Rotate() {
  const int type = vars_.pieceType.toInt();
  if (type < 2 || type > kPieceTypes) return;
  int next = vars_.rotation.toInt() + 1;
  if (next == 5) next = 1;
  if (next == 3 && (type == 2 || type > 5)) next = 1;
  if (next < 1 || next > OrientationCount(type)) next = 1;
  vars_.nextRotation = next;

  vars_.rotated = {};
  for (const MatrixCell& cell : OrientationCells(type, next)) vars_.rotated[cell.i][cell.j] = true;

  const int col = vars_.pieceCol.toInt();
  const int row = vars_.pieceRow.toInt();
  bool ok = true;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      if (!vars_.rotated[i][j]) continue;
      const int c = col + i - 1;
      const int r = row - j + 1;
      if (r < 1 || c > kColumns || c < 1) ok = false;
      if (ok && Occupied(c, r)) ok = false;
    }
  screen_.moveOk = ok ? 1 : 0;
  if (!ok) return;

  vars_.rotation = next;
  const Colour colour = vars_.pieceColor.toInt();
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      const bool now = vars_.piece[i][j];
      const bool then = vars_.rotated[i][j];
      if (then && !now) Paint(col + i - 1, row - j + 1, colour);
      if (now && !then) Paint(col + i - 1, row - j + 1, kWhite);
      vars_.piece[i][j] = then;
    }
}

void Engine::DropStep() {
  vars_.score = vars_.score <= 2147483637 ? vars_.score + 10 : 2147483647;
  PaintFallingPiece(kWhite);
  int row = vars_.pieceRow.toInt() + 1;
  int steps = 0;
  do {
    ++steps;
    --row;
    vars_.pieceRow = row;
    LandingTest();
  } while (steps != 2 && vars_.pieceType.toInt() != 0);
  screen_.dropSteps = steps;

  const Colour colour = vars_.pieceColor.toInt();
  PaintFallingPiece(colour);
  if (vars_.pieceType.toInt() != 0) return;

  SettleFallingPiece();
  Execute();
  Coloring();
  if (screen_.gameEnded) return;
  vars_.pieceRow = vars_.pieceRow.toInt() - 1;
  PaintFallingPiece(vars_.pieceColor.toInt());
}

void Engine::MoveLeft() { Shift(-1); }

void Engine::MoveRight() { Shift(+1); }

// One column left (step -1) or right (+1), unless a wall or a settled cell
// is in the way. Each cell's old square turns white unless another piece
// cell takes it over, so no square is both whitened and painted.
void Engine::Shift(int step) {
  const int col = vars_.pieceCol.toInt();
  const int row = vars_.pieceRow.toInt();
  bool ok = true;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      if (!vars_.piece[i][j]) continue;
      const int t = col + i - 1 + step;
      if (t >= 1 && t <= kColumns && Occupied(t, row - j + 1)) ok = false;
      if (t < 1 || t > kColumns) ok = false;
    }
  screen_.moveOk = ok ? 1 : 0;
  if (!ok) return;

  const int newCol = col + step;
  vars_.pieceCol = newCol;
  const Colour colour = vars_.pieceColor.toInt();
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      if (!vars_.piece[i][j]) continue;
      const int r = row - j + 1;
      // Column 0 or 5 of the matrix when the cell is at its edge: always false.
      if (!vars_.piece[i - step][j]) Paint(col + i - 1, r, kWhite);
      Paint(newCol + i - 1, r, colour);
    }
}

} // namespace falbrik
