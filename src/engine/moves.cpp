// The player's moves: rotate, drop, left and right. Each tests the board
// first, refuses silently, and repaints only the squares that change.
#include "engine/engine.h"
#include "engine/points.h"

namespace falbrik {

StepResult Engine::Apply(std::optional<Move> move) {
  if (state_.gameEnded) return {};
  StepResult result;
  if (move && Accepts(state_.piece, *move)) {
    switch (*move) {
    case Move::Rotate: result.moved = Rotate(); break;
    case Move::Drop:
      result = DropStep();
      if (state_.gameEnded) return result;
      break;
    case Move::Left: result.moved = Shift(-1); break;
    case Move::Right: result.moved = Shift(+1); break;
    }
  }
  ErrorTrap();
  return result;
}

bool Engine::Rotate() {
  FallingPiece& piece = state_.piece;
  const int type = piece.type;
  if (type < 2 || type > kPieceTypes) return false;
  const int next = NextOrientation(type, piece.orientation);
  traces_.triedOrientation = next;

  const PieceMatrix turned = OrientationMatrix(type, next);
  const int col = piece.at.column;
  const int row = piece.at.row;
  const Board& board = state_.board;
  bool fits = true;
  ForEachPieceCell(turned, col, row, [&](PieceCell cell) {
    // Above the board is free; below the floor and past the walls are not.
    if (!InColumns(cell.column) || cell.row < 1 || board.occupied(cell.column, cell.row)) fits = false;
  });
  if (!fits) return false;

  piece.orientation = next;
  const Colour colour = piece.colour;
  // Only the cells that change: those the turned piece takes are painted,
  // those it leaves turn white.
  const PieceMatrix changed = PieceMatrix::FromBits(static_cast<std::uint16_t>(turned.bits() ^ piece.cells.bits()));
  ForEachPieceCell(changed, col, row, [&](PieceCell cell) {
    state_.board.Paint(cell.column, cell.row, turned(cell.i, cell.j) ? colour : kWhite);
  });
  piece.cells = turned;
  return true;
}

StepResult Engine::DropStep() {
  FallingPiece& piece = state_.piece;
  state_.score = AddPoints(state_.score, 10);
  PaintFallingPiece(kWhite);
  int row = piece.at.row + 1;
  int passes = 0;
  bool landed = false;
  do {
    ++passes;
    --row;
    piece.at.row = row;
    landed = LandingTest();
  } while (passes != 2 && !landed);
  traces_.dropPasses = passes;

  PaintFallingPiece(piece.colour);
  const bool moved = passes == 2;
  if (!landed) return {.moved = moved};

  StepResult result = SettleAndEnter();
  result.moved = moved;
  return result;
}

// One column left (step -1) or right (+1), unless a wall or a settled cell
// is in the way. Each cell's old square turns white unless another piece
// cell takes it over, so no square is both whitened and painted.
bool Engine::Shift(int step) {
  FallingPiece& piece = state_.piece;
  const int col = piece.at.column;
  const int row = piece.at.row;
  Board& board = state_.board;
  bool fits = true;
  ForEachPieceCell(piece.cells, col + step, row, [&](PieceCell cell) {
    if (!InColumns(cell.column) || board.occupied(cell.column, cell.row)) fits = false;
  });
  if (!fits) return false;

  piece.at.column = col + step;
  const Colour colour = piece.colour;
  const PieceMatrix cells = piece.cells;
  ForEachPieceCell(cells, col, row, [&](PieceCell cell) {
    // Column 0 or 5 of the matrix when the cell is at its edge: always empty.
    if (!cells(cell.i - step, cell.j)) board.Paint(cell.column, cell.row, kWhite);
    board.Paint(cell.column + step, cell.row, colour);
  });
  return true;
}

} // namespace falbrik
