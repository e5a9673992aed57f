#include "engine_fixture.h"

#include <algorithm>
#include <sstream>

namespace falbrik {

namespace testing {

void EngineFixture::Settle(int bottomRow, std::initializer_list<const char*> rows) {
  int row = bottomRow + static_cast<int>(rows.size()) - 1;
  for (const char* text : rows) {
    for (int column = 1; column <= kColumns && text[column - 1] != '\0'; ++column) {
      if (text[column - 1] != '#') continue;
      state.board[column][row] = true;
      state.boardSquares.SetFill(coor(column, row), kSettled);
    }
    --row;
  }
}

void EngineFixture::Place(int type, int orientation, int column, int row) {
  engine.PaintFallingPiece(kWhite);
  state.piece = {};
  for (const MatrixCell& cell : OrientationCells(type, orientation)) state.piece[cell.i][cell.j] = true;
  state.pieceType = type;
  state.pieceColor = PieceColour(type);
  state.rotation = orientation;
  state.pieceCol = column;
  state.pieceRow = row;
  engine.PaintFallingPiece(PieceColour(type));
}

std::string EngineFixture::Row(int row) const {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text += state.board[column][row] ? '#' : '.';
  return text;
}

void EngineFixture::ForceNext(int type) {
  state.nextPiece = {};
  for (const MatrixCell& cell : OrientationCells(type, 1)) state.nextPiece[cell.i][cell.j] = true;
  state.nextType = type;
  state.nextColor = PieceColour(type);
}

void EngineFixture::Enter(int type) {
  engine.PaintFallingPiece(kWhite);
  state.piece = {};
  state.pieceType = 0;
  ForceNext(type);
  engine.GameTick();
}

std::vector<std::pair<int, int>> EngineFixture::PieceCellsOnBoard() const {
  std::vector<std::pair<int, int>> cells;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j)
      if (state.piece[i][j]) cells.emplace_back(state.pieceCol + i - 1, state.pieceRow - j + 1);
  std::sort(cells.begin(), cells.end());
  return cells;
}

} // namespace testing
} // namespace falbrik
