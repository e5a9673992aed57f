// Shapes drawn at the ratios of scaled desktops: every edge on a whole device
// pixel, and an outline that two squares share stays a single line.
#include "ui/device_pixels.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/shapes.h"
#include "ui/square_field.h"

namespace falbrik {
namespace {

// The runs of one colour along a row of the picture, as [first, end) pairs.
std::vector<std::pair<int, int>> Runs(const QImage& picture, int y, QRgb colour) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < picture.width(); ++x) {
    if (picture.pixel(x, y) != colour) continue;
    if (!runs.empty() && runs.back().second == x)
      ++runs.back().second;
    else
      runs.push_back({x, x + 1});
  }
  return runs;
}

// Where a design pixel's left edge falls on the device.
int Device(int pixel, double ratio) { return qRound(pixel * ratio); }

// Found at 1.5: the logo's shared outlines came out doubled or uneven.
TEST(DevicePaintingTest, ASharedOutlineIsOneLineAtEveryRatio) {
  for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
    // Three squares at the board's pitch (375 wide, 360 apart): their
    // outlines lie on the design pixels 10, 34, 58 and 82.
    SquareGrid grid{3, kWhite, Rgb(0, 0, 0)};
    QWidget parent;
    parent.resize(100, 50);
    new SquareField(&parent, grid, {{150, 150, 375, 375}, {510, 150, 375, 375}, {870, 150, 375, 375}});
    QImage picture(QSize(qCeil(100 * ratio), qCeil(50 * ratio)), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::blue);
    parent.render(&picture, {}, {}, QWidget::DrawChildren);

    const int row = Device(22, ratio);
    std::vector<std::pair<int, int>> expected;
    for (int line : {10, 34, 58, 82}) expected.push_back({Device(line, ratio), Device(line + 1, ratio)});
    EXPECT_EQ(Runs(picture, row, qRgb(0, 0, 0)), expected) << "ratio " << ratio;
    // Nothing between pixels: every pixel is the fill, the outline or behind.
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb pixel = picture.pixel(x, row);
      EXPECT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255) || pixel == qRgb(0, 0, 255))
          << "ratio " << ratio << " x " << x;
    }
  }
}

TEST(DevicePaintingTest, ABoxBorderIsTheDevicePixelsOfItsDesignPixels) {
  for (double ratio : {1.25, 1.5, 1.75}) {
    QWidget parent;
    parent.resize(60, 40);
    auto* box = new ShapeBox(&parent, Qt::black, Qt::gray, 4);
    box->setGeometry(7, 5, 41, 30);
    QImage picture(QSize(qCeil(60 * ratio), qCeil(40 * ratio)), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::blue);
    parent.render(&picture, {}, {}, QWidget::DrawChildren);
    const std::vector<std::pair<int, int>> border = {{Device(7, ratio), Device(11, ratio)},
                                                     {Device(44, ratio), Device(48, ratio)}};
    EXPECT_EQ(Runs(picture, Device(20, ratio), QColor(Qt::gray).rgb()), border) << "ratio " << ratio;
    EXPECT_EQ(Runs(picture, Device(20, ratio), qRgb(0, 0, 0)),
              (std::vector<std::pair<int, int>>{{Device(11, ratio), Device(44, ratio)}}))
        << "ratio " << ratio;
  }
}

} // namespace
} // namespace falbrik
