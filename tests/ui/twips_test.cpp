/*
 * Checks the conversion from twips to whole pixels, for single lengths and for rectangles given as
 * left, top, width and height.
 */
#include "ui/twips.h"

#include <gtest/gtest.h>

namespace falbrik {
namespace {

TEST(Twips, RoundToTheNearestPixelOnBothSidesOfZero) {
  const struct {
    int twips;
    int pixels;
  } cases[] = {{0, 0},      {7, 0},  {8, 1},   {15, 1},       {375, 25},     {10710, 714},
               {9045, 603}, {-7, 0}, {-8, -1}, {-1800, -120}, {-2160, -144}, {12000, 800}};
  // At 15 twips to the pixel, 7 is 0.47 and gives 0, 8 is 0.53 and gives 1.
  for (const auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
}

TEST(Twips, RectangleKeepsItsSizeWhereverItLies) {
  EXPECT_EQ(ToPixels({2400, 8640, 375, 375}), QRect(160, 576, 25, 25));
  EXPECT_EQ(ToPixels({-1800, -2160, 12000, 12000}), QRect(-120, -144, 800, 800));
}

} // namespace
} // namespace falbrik
