#pragma once
// The seven piece types: their colours and the cells of each orientation in
// the 4 x 4 piece matrix (i = column from the left, j = row from the top).

#include <array>

#include "state/board_geometry.h"
#include "state/colour.h"

namespace falbrik {

struct MatrixCell {
  int i;
  int j;
};

using PieceShape = std::array<MatrixCell, 4>;

// Colour of piece type 1..7.
Colour PieceColour(int type);

// Number of orientations of type 1..7: 1 for the square, 2 or 4 for the rest.
int OrientationCount(int type);

// The orientation after `orientation` for type 1..7: the next one, and the
// first again after the last (or from any number that is none of them).
int NextOrientation(int type, int orientation);

// The four cells of type 1..7 in orientation 1..OrientationCount(type).
const PieceShape& OrientationCells(int type, int orientation);

// The same cells as a matrix.
PieceMatrix OrientationMatrix(int type, int orientation);

} // namespace falbrik
