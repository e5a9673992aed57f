#include "engine_fixture.h"

#include <algorithm>
#include <sstream>

namespace falbrik {

void PrintTo(const Value& value, std::ostream* out) {
  *out << (value.isEmpty() ? "<empty>" : value.text());
}

namespace testing {

void EngineFixture::Settle(int bottomRow, std::initializer_list<const char*> rows) {
  int row = bottomRow + static_cast<int>(rows.size()) - 1;
  for (const char* text : rows) {
    for (int column = 1; column <= kColumns && text[column - 1] != '\0'; ++column) {
      if (text[column - 1] != '#') continue;
      vars.board[column][row] = true;
      engine.boardSquares().SetFill(coor(column, row), kSettled);
    }
    --row;
  }
}

void EngineFixture::Place(int type, int orientation, int column, int row) {
  engine.PaintFallingPiece(kWhite);
  vars.piece = {};
  for (const MatrixCell& cell : OrientationCells(type, orientation)) vars.piece[cell.i][cell.j] = true;
  vars.pieceType = type;
  vars.pieceColor = PieceColour(type);
  vars.rotation = orientation;
  vars.pieceCol = column;
  vars.pieceRow = row;
  engine.PaintFallingPiece(PieceColour(type));
}

std::string EngineFixture::Row(int row) const {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text += vars.board[column][row] ? '#' : '.';
  return text;
}

void EngineFixture::ForceNext(int type) {
  vars.nextPiece = {};
  for (const MatrixCell& cell : OrientationCells(type, 1)) vars.nextPiece[cell.i][cell.j] = true;
  vars.nextType = type;
  vars.nextColor = PieceColour(type);
}

void EngineFixture::Enter(int type) {
  engine.PaintFallingPiece(kWhite);
  vars.piece = {};
  vars.pieceType = 0;
  ForceNext(type);
  engine.GameTick();
}

std::vector<std::pair<int, int>> EngineFixture::PieceCellsOnBoard() const {
  std::vector<std::pair<int, int>> cells;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j)
      if (vars.piece[i][j])
        cells.emplace_back(vars.pieceCol.toInt() + i - 1, vars.pieceRow.toInt() - j + 1);
  std::sort(cells.begin(), cells.end());
  return cells;
}

std::string EngineFixture::InvariantBreak() const {
  const auto piece = PieceCellsOnBoard();
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) {
      if (std::find(piece.begin(), piece.end(), std::pair{column, row}) != piece.end())
        continue;
      const bool coloured = Fill(column, row) != kWhite;
      if (vars.board[column][row] != coloured) {
        std::ostringstream out;
        out << "cell (" << column << ", " << row << ") settled=" << vars.board[column][row]
            << " coloured=" << coloured;
        return out.str();
      }
    }
  return {};
}

} // namespace testing
} // namespace falbrik
