#include "screens/title/logo.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace falbrik {
namespace {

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

} // namespace
} // namespace falbrik
