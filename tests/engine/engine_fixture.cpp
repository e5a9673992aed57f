/*
 * Lays out positions for the engine tests and reads them back as text or sorted cells; Enter
 * paints the old piece white before clearing the matrix that says which squares it covers, and
 * sets the next type before the tick that brings it in.
 */
#include "engine_fixture.h"

#include <algorithm>
#include <sstream>

namespace falbrik {

namespace testing {

void EngineFixture::Settle(int bottomRow, std::initializer_list<const char*> rows) {
  SettleRows(state, bottomRow, rows);
}

void EngineFixture::Place(int type, int orientation, int column, int row) {
  PlacePiece(engine, type, orientation, column, row);
}

std::string EngineFixture::Row(int row) const {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text += state.board.occupied(column, row) ? '#' : '.';
  return text;
}

void EngineFixture::ForceNext(int type) { testing::ForceNext(state, type); }

void EngineFixture::Enter(int type) {
  EngineSetup::PaintFallingPiece(engine, kWhite);
  state.piece.cells = {};
  state.piece.type = 0;
  ForceNext(type);
  engine.Tick();
}

std::vector<std::pair<int, int>> EngineFixture::PieceCellsOnBoard() const {
  std::vector<std::pair<int, int>> cells;
  // Board rows count upwards but matrix rows downwards: with the piece at (4, 20), matrix cell (2,
  // 3) is square (5, 18).
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j)
      if (state.piece.cells(i, j)) cells.emplace_back(state.piece.at.column + i - 1, state.piece.at.row - j + 1);
  std::sort(cells.begin(), cells.end());
  return cells;
}

} // namespace testing
} // namespace falbrik
