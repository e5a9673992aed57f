/*
 * Answers piece lookups from constant tables indexed directly by type and orientation, both
 * counted from 1, with entry 0 as padding. The shapes list the cells, and the matrices are built
 * from them at compile time, so the two forms cannot drift apart. Indices are not checked: callers
 * must keep to the ranges given in the header.
 */
#include "engine/pieces.h"

namespace falbrik {

namespace {

constexpr std::array<Colour, kPieceTypes + 1> kColours = {
    0,
    Rgb(255, 0, 0),     // 1 square
    Rgb(0, 180, 0),     // 2 straight four
    Rgb(255, 150, 0),   // 3
    Rgb(100, 100, 100), // 4
    Rgb(200, 0, 200),   // 5
    Rgb(100, 100, 255), // 6
    Rgb(0, 200, 200),   // 7
};

// Each count must equal the number of filled orientations in kShapes, as it bounds both the matrix
// build and the wrap in NextOrientation. A count too high would read an unfilled shape, whose
// cells are (0, 0) and lie outside the matrix.
constexpr std::array<int, kPieceTypes + 1> kOrientations = {0, 1, 2, 4, 4, 4, 2, 2};

// kShapes[type][orientation], both counted from 1; unused entries are empty.
constexpr std::array<std::array<PieceShape, 5>, kPieceTypes + 1> kShapes = {{
    {},
    {{{}, {{{2, 2}, {3, 2}, {2, 3}, {3, 3}}}}},
    {{{}, {{{1, 2}, {2, 2}, {3, 2}, {4, 2}}}, {{{2, 1}, {2, 2}, {2, 3}, {2, 4}}}}},
    {{{},
      {{{2, 1}, {3, 1}, {3, 2}, {3, 3}}},
      {{{4, 1}, {4, 2}, {3, 2}, {2, 2}}},
      {{{3, 3}, {2, 3}, {2, 2}, {2, 1}}},
      {{{2, 2}, {2, 1}, {3, 1}, {4, 1}}}}},
    {{{},
      {{{3, 1}, {2, 1}, {2, 2}, {2, 3}}},
      {{{2, 1}, {3, 1}, {4, 1}, {4, 2}}},
      {{{3, 1}, {3, 2}, {3, 3}, {2, 3}}},
      {{{2, 1}, {2, 2}, {3, 2}, {4, 2}}}}},
    {{{},
      {{{3, 1}, {3, 2}, {3, 3}, {2, 2}}},
      {{{3, 1}, {2, 2}, {3, 2}, {4, 2}}},
      {{{2, 1}, {2, 2}, {2, 3}, {3, 2}}},
      {{{2, 1}, {3, 1}, {4, 1}, {3, 2}}}}},
    {{{}, {{{2, 1}, {2, 2}, {3, 2}, {3, 3}}}, {{{2, 2}, {3, 2}, {3, 1}, {4, 1}}}}},
    {{{}, {{{3, 1}, {3, 2}, {2, 2}, {2, 3}}}, {{{2, 1}, {3, 1}, {3, 2}, {4, 2}}}}},
}};

constexpr std::array<std::array<PieceMatrix, 5>, kPieceTypes + 1> kMatrices = [] {
  std::array<std::array<PieceMatrix, 5>, kPieceTypes + 1> matrices{};
  for (int type = 1; type <= kPieceTypes; ++type)
    for (int orientation = 1; orientation <= kOrientations[type]; ++orientation)
      for (const MatrixCell& cell : kShapes[type][orientation]) matrices[type][orientation].Set(cell.i, cell.j, true);
  return matrices;
}();

} // namespace

Colour PieceColour(int type) { return kColours[type]; }

int OrientationCount(int type) { return kOrientations[type]; }

// Type 6 has two orientations: 1 gives 2, while 2 gives 3, which is past the count, and so returns
// to 1. The lower bound sends negative numbers to 1 too.
int NextOrientation(int type, int orientation) {
  const int next = orientation + 1;
  return next >= 1 && next <= OrientationCount(type) ? next : 1;
}

// The reference points into the constant table and stays valid for the whole run.
const PieceShape& OrientationCells(int type, int orientation) { return kShapes[type][orientation]; }

PieceMatrix OrientationMatrix(int type, int orientation) { return kMatrices[type][orientation]; }

} // namespace falbrik
