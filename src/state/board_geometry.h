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

} // namespace falbrik
