#pragma once
// The seven piece types: their colours and the cells of each orientation in
// the 4 x 4 piece matrix (i = column from the left, j = row from the top).

#include <array>

#include "state/colour.h"

namespace falbrik {

struct MatrixCell {
  int i;
  int j;
};

using PieceShape = std::array<MatrixCell, 4>;

inline constexpr int kPieceTypes = 7;

// Colour of piece type 1..7.
Colour PieceColour(int type);

// Number of orientations of type 1..7: 1 for the square, 2 or 4 for the rest.
int OrientationCount(int type);

// The four cells of type 1..7 in orientation 1..OrientationCount(type).
const PieceShape& OrientationCells(int type, int orientation);

// Board coordinates: column 1..10 from the left, row 1..25 from the bottom.
inline constexpr int kColumns = 10;
inline constexpr int kRows = 25;
inline constexpr int kBoardSquares = kColumns * kRows;
inline constexpr int kPreviewSquares = 12;

// Index 0..249 of the board square of cell (xx, yy); no range check.
constexpr int coor(int xx, int yy) { return 10 * (yy - 1) + xx - 1; }

// Index 0..11 of the preview square of matrix cell (i 1..4, j 1..3).
constexpr int PreviewIndex(int i, int j) { return 4 * (j - 1) + (i - 1); }

} // namespace falbrik
