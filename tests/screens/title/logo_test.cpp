#include "screens/title/logo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/pieces.h"

namespace falbrik {
namespace {

using Cell = std::pair<int, int>; // (column, row) on the logo's grid

Cell GridCell(const LogoSquare& square) {
  int left = square.left;
  for (const LogoSquare& s : LogoSquares()) left = std::min(left, s.left);
  return {(square.left - left) / kLogoPitch, (square.top - LogoSquares().front().top) / kLogoPitch};
}

std::vector<Cell> Normalised(std::vector<Cell> cells) {
  int left = cells.front().first, top = cells.front().second;
  for (const auto& [column, row] : cells) left = std::min(left, column), top = std::min(top, row);
  for (auto& [column, row] : cells) column -= left, row -= top;
  std::sort(cells.begin(), cells.end());
  return cells;
}

TEST(Logo, FortyEightDistinctSquaresInsideTheLogoArea) {
  std::set<std::pair<int, int>> places;
  for (const LogoSquare& square : LogoSquares()) {
    EXPECT_GE(square.left, 1320);
    EXPECT_LE(square.left + kLogoSquareSize, 6255);
    EXPECT_GE(square.top, 840);
    EXPECT_LE(square.top + kLogoSquareSize, 2055);
    places.insert({square.left, square.top});
  }
  EXPECT_EQ(places.size(), static_cast<std::size_t>(kLogoSquareCount));
}

// Each square as its piece's type, which gives its colour: a step pyramid
// of every type of the game but the square, whose red the background is.
TEST(Logo, IsThisPicture) {
  std::vector<std::string> picture(5, std::string(16, '.'));
  for (const LogoSquare& square : LogoSquares()) {
    const auto [column, row] = GridCell(square);
    ASSERT_TRUE(row >= 0 && row < 5 && column >= 0 && column < 16) << column << "," << row;
    picture[row][column] = static_cast<char>('0' + square.type);
  }
  // clang-format off
  const std::vector<std::string> expected = {
      ".......34.......",
      ".....663444.....",
      "...4665336653...",
      ".66444556655377.",
      "6622225222253377",
  };
  // clang-format on
  EXPECT_EQ(picture, expected);
}

// Twelve pieces of the game, each four squares in one orientation of its
// type, and no two of a type touching, so that each reads as a piece.
TEST(Logo, IsTwelveOfTheGamesPiecesEachSeenAlone) {
  std::map<int, std::vector<Cell>> pieces;
  std::map<Cell, const LogoSquare*> at;
  for (const LogoSquare& square : LogoSquares()) {
    pieces[square.piece].push_back(GridCell(square));
    at[GridCell(square)] = &square;
  }
  ASSERT_EQ(pieces.size(), static_cast<std::size_t>(kLogoPieceCount));
  for (const auto& [piece, cells] : pieces) {
    const int type = at[cells.front()]->type;
    ASSERT_TRUE(type >= 1 && type <= kPieceTypes) << "piece " << piece;
    bool matches = false;
    for (int orientation = 1; orientation <= OrientationCount(type); ++orientation) {
      std::vector<Cell> shape;
      for (const MatrixCell& cell : OrientationCells(type, orientation)) shape.emplace_back(cell.i, cell.j);
      matches = matches || Normalised(shape) == Normalised(cells);
    }
    EXPECT_TRUE(matches) << "piece " << piece << " is not a piece of type " << type;
  }
  for (const auto& [cell, square] : at) {
    for (const Cell& next : {Cell{cell.first + 1, cell.second}, Cell{cell.first, cell.second + 1}}) {
      const auto neighbour = at.find(next);
      if (neighbour == at.end() || neighbour->second->piece == square->piece) continue;
      EXPECT_NE(neighbour->second->type, square->type)
          << "pieces " << square->piece << " and " << neighbour->second->piece << " touch";
    }
  }
}

} // namespace
} // namespace falbrik
