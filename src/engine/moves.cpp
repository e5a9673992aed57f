// The player's moves: rotate, drop, left and right. Each tests the board
// first, refuses silently, and repaints only the squares that change.
#include "engine/engine.h"
#include "engine/points.h"

namespace falbrik {

StepResult Engine::HandleGameKey(int keyCode, const KeyBindings& keys) {
  if (state_.gameEnded) return {};
  const int type = state_.pieceType;
  StepResult result;
  if (keys[Binding::Rotate].Matches(keyCode) && type > 1) {
    result.moved = Rotate();
  } else if (keys[Binding::Drop].Matches(keyCode) && type > 0) {
    result = DropStep();
    if (state_.gameEnded) return result;
  } else if (keys[Binding::Left].Matches(keyCode)) {
    result.moved = MoveLeft();
  } else if (keys[Binding::Right].Matches(keyCode)) {
    result.moved = MoveRight();
  }
  ErrorTrap();
  return result;
}

bool Engine::Rotate() {
  const int type = state_.pieceType;
  if (type < 2 || type > kPieceTypes) return false;
  int next = state_.rotation + 1;
  if (next == 5) next = 1;
  if (next == 3 && (type == 2 || type > 5)) next = 1;
  if (next < 1 || next > OrientationCount(type)) next = 1;
  state_.nextRotation = next;

  state_.rotated = {};
  for (const MatrixCell& cell : OrientationCells(type, next)) state_.rotated[cell.i][cell.j] = true;

  const int col = state_.pieceCol;
  const int row = state_.pieceRow;
  bool ok = true;
  for (const PieceCell cell : PieceCells(col, row)) {
    if (!state_.rotated[cell.i][cell.j]) continue;
    const int c = cell.column;
    const int r = cell.row;
    if (r < 1 || c > kColumns || c < 1) ok = false;
    if (ok && Occupied(c, r)) ok = false;
  }
  if (!ok) return false;

  state_.rotation = next;
  const Colour colour = state_.pieceColor;
  for (const PieceCell cell : PieceCells(col, row)) {
    const bool now = state_.piece[cell.i][cell.j];
    const bool then = state_.rotated[cell.i][cell.j];
    if (then && !now) Paint(cell.column, cell.row, colour);
    if (now && !then) Paint(cell.column, cell.row, kWhite);
    state_.piece[cell.i][cell.j] = then;
  }
  return true;
}

StepResult Engine::DropStep() {
  state_.score = AddPoints(state_.score, 10);
  PaintFallingPiece(kWhite);
  int row = state_.pieceRow + 1;
  int steps = 0;
  do {
    ++steps;
    --row;
    state_.pieceRow = row;
    LandingTest();
  } while (steps != 2 && state_.pieceType != 0);
  state_.dropSteps = steps;

  const Colour colour = state_.pieceColor;
  PaintFallingPiece(colour);
  const bool moved = steps == 2;
  if (state_.pieceType != 0) return {.moved = moved};

  StepResult result = SettleAndEnter();
  result.moved = moved;
  return result;
}

bool Engine::MoveLeft() { return Shift(-1); }

bool Engine::MoveRight() { return Shift(+1); }

// One column left (step -1) or right (+1), unless a wall or a settled cell
// is in the way. Each cell's old square turns white unless another piece
// cell takes it over, so no square is both whitened and painted.
bool Engine::Shift(int step) {
  const int col = state_.pieceCol;
  const int row = state_.pieceRow;
  bool ok = true;
  for (const PieceCell cell : PieceCells(col + step, row)) {
    if (!state_.piece[cell.i][cell.j]) continue;
    const int t = cell.column;
    if (t >= 1 && t <= kColumns && Occupied(t, cell.row)) ok = false;
    if (t < 1 || t > kColumns) ok = false;
  }
  if (!ok) return false;

  const int newCol = col + step;
  state_.pieceCol = newCol;
  const Colour colour = state_.pieceColor;
  for (const PieceCell cell : PieceCells(col, row)) {
    if (!state_.piece[cell.i][cell.j]) continue;
    // Column 0 or 5 of the matrix when the cell is at its edge: always false.
    if (!state_.piece[cell.i - step][cell.j]) Paint(cell.column, cell.row, kWhite);
    Paint(cell.column + step, cell.row, colour);
  }
  return true;
}

} // namespace falbrik
