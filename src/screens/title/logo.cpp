#include "screens/title/logo.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/pieces.h"

namespace falbrik {

namespace {

constexpr int kAreaLeft = 1320;
constexpr int kAreaRight = 6255;
constexpr int kAreaTop = 840;

// The design: each letter is one piece, a dot is no square. Which piece
// type a letter is follows from its shape, so the picture is all there is to
// change. The square piece is left out: its red is the title's background.
// clang-format off
constexpr std::array<std::string_view, 5> kDesign = {
    ".......ab.......",
    ".....ccabbb.....",
    "...dcceaaffgh...",
    ".iidddeeffgghjj.",
    "iikkkkellllghhjj",
};
// clang-format on

constexpr int kColumns = static_cast<int>(kDesign[0].size());
constexpr int kDesignWidth = (kColumns - 1) * kLogoPitch + kLogoSquareSize;
// Centred across the logo's area.
constexpr int kLeft = kAreaLeft + (kAreaRight - kAreaLeft - kDesignWidth) / 2;

constexpr int CountSquares() {
  int n = 0;
  for (std::string_view row : kDesign) {
    for (char cell : row) n += cell != '.' ? 1 : 0;
  }
  return n;
}
static_assert(CountSquares() == kLogoSquareCount, "the logo's design must hold exactly its squares");

constexpr bool OnlyThePiecesLetters() {
  for (std::string_view row : kDesign) {
    for (char cell : row)
      if (cell != '.' && (cell < 'a' || cell >= 'a' + kLogoPieceCount)) return false;
  }
  return true;
}
static_assert(OnlyThePiecesLetters(), "each piece of the design is a letter from a to l");

using Cells = std::vector<std::pair<int, int>>; // (column, row)

// Moved so that the smallest column and row are 0, and sorted.
Cells Normalised(Cells cells) {
  int left = cells.front().first, top = cells.front().second;
  for (const auto& [column, row] : cells) left = std::min(left, column), top = std::min(top, row);
  for (auto& [column, row] : cells) column -= left, row -= top;
  std::sort(cells.begin(), cells.end());
  return cells;
}

// The piece type whose shape, in one of its orientations, the cells are;
// 0 when they are none of the game's pieces.
int TypeOfShape(const Cells& cells) {
  const Cells shape = Normalised(cells);
  for (int type = 1; type <= kPieceTypes; ++type)
    for (int orientation = 1; orientation <= OrientationCount(type); ++orientation) {
      Cells candidate;
      for (const MatrixCell& cell : OrientationCells(type, orientation)) candidate.emplace_back(cell.i, cell.j);
      if (Normalised(candidate) == shape) return type;
    }
  return 0;
}

std::array<LogoSquare, kLogoSquareCount> BuildLogo() {
  std::array<Cells, kLogoPieceCount> pieces;
  for (int row = 0; row < static_cast<int>(kDesign.size()); ++row)
    for (int column = 0; column < kColumns; ++column)
      if (const char cell = kDesign[row][column]; cell != '.') pieces[cell - 'a'].emplace_back(column, row);
  std::array<LogoSquare, kLogoSquareCount> squares{};
  int n = 0;
  for (int row = 0; row < static_cast<int>(kDesign.size()); ++row)
    for (int column = 0; column < kColumns; ++column) {
      const char cell = kDesign[row][column];
      if (cell == '.') continue;
      const int piece = cell - 'a';
      squares[n++] = {kLeft + column * kLogoPitch, kAreaTop + row * kLogoPitch, piece, TypeOfShape(pieces[piece])};
    }
  return squares;
}

} // namespace

const std::array<LogoSquare, kLogoSquareCount>& LogoSquares() {
  static const std::array<LogoSquare, kLogoSquareCount> squares = BuildLogo();
  return squares;
}

} // namespace falbrik
