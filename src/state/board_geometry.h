#pragma once
// The board and the piece matrices as data: their sizes, how a cell maps to
// its square, and the arrays that hold occupancy. No game rules here.

#include <array>

namespace falbrik {

inline constexpr int kPieceTypes = 7;

// Board coordinates: column 1..10 from the left, row 1..25 from the bottom.
inline constexpr int kColumns = 10;
inline constexpr int kRows = 25;
inline constexpr int kBoardSquares = kColumns * kRows;
inline constexpr int kPreviewSquares = 12;

// Index 0..249 of the board square of cell (xx, yy); no range check.
constexpr int coor(int xx, int yy) { return 10 * (yy - 1) + xx - 1; }

// Index 0..11 of the preview square of matrix cell (i 1..4, j 1..3).
constexpr int PreviewIndex(int i, int j) { return 4 * (j - 1) + (i - 1); }

// Occupancy of the board, indexed [column 0..10][row 0..25]; only columns
// 1..10 and rows 1..25 are ever used. true = a settled cell.
using BoardCells = std::array<std::array<bool, 26>, 11>;
// Piece matrices, indexed [i column][j row from the top]; only 1..4 is ever
// set, the border cells always read false.
using PieceMatrix = std::array<std::array<bool, 5>, 6>;     // i 0..5, j 0..4
using NextPieceMatrix = std::array<std::array<bool, 5>, 5>; // i 0..4, j 0..4

// A cell of a 4 x 4 piece matrix where the piece stands: matrix cell (i, j),
// i the column from the left and j the row from the top, both 1..4, lies on
// the board at column `column`, row `row`.
struct PieceCell {
  int i;
  int j;
  int column;
  int row;
};

// The sixteen matrix cells of a piece whose matrix has its top-left cell at
// board column `col`, row `row` (the falling piece's pieceCol and
// pieceRow), i by i and j by j within. Nothing is checked against the board.
constexpr std::array<PieceCell, 16> PieceCells(int col, int row) {
  std::array<PieceCell, 16> cells{};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) cells[4 * (i - 1) + (j - 1)] = {i, j, col + i - 1, row - j + 1};
  return cells;
}

} // namespace falbrik
