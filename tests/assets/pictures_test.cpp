// The pictures as the program gets them: from the compiled-in resources.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QSet>

#include "assets/pictures.h"

#include <algorithm>

namespace falbrik {
namespace {

// Shadows deepen to black, where no hue is left; those pixels count for neither side.
bool IsLit(QRgb pixel) { return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >= 40; }
bool IsWarm(QRgb pixel) { return qRed(pixel) > qGreen(pixel) && qGreen(pixel) >= qBlue(pixel); }
bool IsTeal(QRgb pixel) { return qGreen(pixel) > qRed(pixel) && qBlue(pixel) > qRed(pixel); }

TEST(Background, IsRedOrangeBelowTheDiagonalAndTealAboveWithARaggedBorder) {
  const QImage picture = BackgroundPicture();
  ASSERT_EQ(picture.size(), QSize(800, 800));
  long belowWarm = 0, below = 0, aboveTeal = 0, above = 0;
  for (int y = 0; y < 800; y += 2) {
    for (int x = 0; x < 800; x += 2) {
      const QRgb pixel = picture.pixel(x, y);
      if (!IsLit(pixel)) continue;
      if (y > x) ++below, belowWarm += IsWarm(pixel);
      if (y < x) ++above, aboveTeal += IsTeal(pixel);
    }
  }
  // Mostly on their own side, but the border frays across the line.
  EXPECT_GT(belowWarm, below * 85 / 100);
  EXPECT_GT(aboveTeal, above * 85 / 100);
  EXPECT_LT(belowWarm, below * 995 / 1000);
  EXPECT_LT(aboveTeal, above * 995 / 1000);
}

TEST(Background, FarCornersAreFirmlyOnTheirSide) {
  const QImage picture = BackgroundPicture();
  for (int y = 0; y < 120; y += 3) {
    for (int x = 0; x < 120; x += 3) {
      const QRgb lowerLeft = picture.pixel(x, 799 - y), upperRight = picture.pixel(799 - x, y);
      if (IsLit(lowerLeft)) {
        EXPECT_TRUE(IsWarm(lowerLeft)) << x << "," << 799 - y;
      }
      if (IsLit(upperRight)) {
        EXPECT_TRUE(IsTeal(upperRight)) << 799 - x << "," << y;
      }
    }
  }
}

TEST(WindowIcon, IsThirtyTwoSquareInSixteenColours) {
  EXPECT_FALSE(WindowIcon().isNull());
  const QImage icon(QString::fromLatin1(kWindowIconPath));
  ASSERT_EQ(icon.size(), QSize(32, 32));
  QSet<QRgb> colours;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) colours.insert(icon.pixel(x, y));
  EXPECT_LE(colours.size(), 16);
}

TEST(WindowIcon, ShowsAWhiteWellBetweenBlackPanelsWithAFallingSquareAndAHeap) {
  const QImage icon(QString::fromLatin1(kWindowIconPath));
  EXPECT_EQ(icon.pixel(12, 14), qRgb(255, 255, 255)); // the well
  EXPECT_EQ(icon.pixel(0, 14), qRgb(0, 0, 0));        // the side panels
  EXPECT_EQ(icon.pixel(31, 14), qRgb(0, 0, 0));
  EXPECT_EQ(icon.pixel(17, 6), qRgb(255, 0, 0)); // the falling square
  QSet<QRgb> heap;
  for (int y = 23; y <= 30; ++y)
    for (int x = 8; x <= 23; ++x) heap.insert(icon.pixel(x, y));
  for (const QRgb colour : {qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(0, 0, 255), qRgb(255, 0, 0)})
    EXPECT_TRUE(heap.contains(colour)) << std::hex << colour;
}

} // namespace
} // namespace falbrik

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // QIcon needs an application, which needs no display to draw on.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
