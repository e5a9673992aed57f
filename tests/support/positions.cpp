/*
 * Writes test positions straight into the game state, changing each settled cell's flag and colour
 * together and repainting the falling piece whenever it is replaced.
 */
#include "support/positions.h"

#include "engine/engine_setup.h"
#include "engine/pieces.h"

namespace falbrik::testing {

// Rows count upwards: three strings with bottomRow 1 fill rows 3, 2 and 1. A short string leaves
// its remaining columns untouched.
void SettleRows(GameState& game, int bottomRow, std::initializer_list<const char*> rows) {
  int row = bottomRow + static_cast<int>(rows.size()) - 1;
  for (const char* text : rows) {
    for (int column = 1; column <= kColumns && text[column - 1] != '\0'; ++column) {
      if (text[column - 1] != '#') continue;
      game.board.Settle(column, row);
      game.board.Paint(column, row, kSettled);
    }
    --row;
  }
}

// The old piece must be painted white first, while its cells and position are still in the state.
void PlacePiece(Engine& engine, int type, int orientation, int column, int row) {
  EngineSetup::PaintFallingPiece(engine, kWhite);
  FallingPiece& piece = EngineSetup::State(engine).piece;
  piece.cells = {};
  for (const MatrixCell& cell : OrientationCells(type, orientation)) piece.cells.Set(cell.i, cell.j, true);
  piece.type = type;
  piece.colour = PieceColour(type);
  piece.orientation = orientation;
  piece.at.column = column;
  piece.at.row = row;
  EngineSetup::PaintFallingPiece(engine, PieceColour(type));
}

// Clears the old cells first, since the loop only adds; always uses orientation 1.
void ForceNext(GameState& game, int type) {
  game.next.cells = {};
  for (const MatrixCell& cell : OrientationCells(type, 1)) game.next.cells.Set(cell.i, cell.j, true);
  game.next.type = type;
  game.next.colour = PieceColour(type);
}

} // namespace falbrik::testing
