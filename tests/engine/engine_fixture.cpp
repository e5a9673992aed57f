/*
 * Lays out test positions by editing the engine's state directly, and reads the board back as text
 * or cell lists. A change of piece first paints the old one white while its matrix is still there,
 * then replaces the matrix; in the other order its squares would stay coloured. Entering a piece
 * finishes with a real tick.
 */
#include "engine_fixture.h"

#include <algorithm>
#include <sstream>

namespace falbrik {

namespace testing {

void EngineFixture::Settle(int bottomRow, std::initializer_list<const char*> rows) {
  // Two rows with bottomRow 1 start at 1 + 2 - 1 = 2 and work down.
  int row = bottomRow + static_cast<int>(rows.size()) - 1;
  for (const char* text : rows) {
    for (int column = 1; column <= kColumns && text[column - 1] != '\0'; ++column) {
      if (text[column - 1] != '#') continue;
      state.board.Settle(column, row);
      // A settled cell left white would be freed by the next ErrorTrap.
      state.board.Paint(column, row, kSettled);
    }
    --row;
  }
}

void EngineFixture::Place(int type, int orientation, int column, int row) {
  EngineSetup::PaintFallingPiece(engine, kWhite);
  state.piece.cells = {};
  for (const MatrixCell& cell : OrientationCells(type, orientation)) state.piece.cells.Set(cell.i, cell.j, true);
  state.piece.type = type;
  state.piece.colour = PieceColour(type);
  state.piece.orientation = orientation;
  state.piece.at.column = column;
  state.piece.at.row = row;
  EngineSetup::PaintFallingPiece(engine, PieceColour(type));
}

std::string EngineFixture::Row(int row) const {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text += state.board.occupied(column, row) ? '#' : '.';
  return text;
}

void EngineFixture::ForceNext(int type) {
  state.next.cells = {};
  for (const MatrixCell& cell : OrientationCells(type, 1)) state.next.cells.Set(cell.i, cell.j, true);
  state.next.type = type;
  state.next.colour = PieceColour(type);
}

void EngineFixture::Enter(int type) {
  EngineSetup::PaintFallingPiece(engine, kWhite);
  state.piece.cells = {};
  state.piece.type = 0;
  ForceNext(type);
  engine.Tick();
}

std::vector<std::pair<int, int>> EngineFixture::PieceCellsOnBoard() const {
  std::vector<std::pair<int, int>> cells;
  // Matrix rows count downwards, board rows upwards: cell (2, 3) of a piece at (4, 25) is (5, 23).
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j)
      if (state.piece.cells(i, j)) cells.emplace_back(state.piece.at.column + i - 1, state.piece.at.row - j + 1);
  std::sort(cells.begin(), cells.end());
  return cells;
}

} // namespace testing
} // namespace falbrik
