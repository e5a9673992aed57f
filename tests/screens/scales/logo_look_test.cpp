// The title screen's logo at this run's display scale: every square shows
// its piece's colour, and nothing but those colours, the background and the
// black outlines lies along its rows (a blend would mean a blurred edge),
// with each outline one design pixel wide.
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/pieces.h"
#include "pictures.h"
#include "screens/title/logo.h"
#include "title_fixture.h"
#include "ui/twips.h"

namespace falbrik {
namespace {

QRgb RgbOf(Colour colour) { return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

using TitleLook = testing::TitleTest;

TEST_F(TitleLook, TheLogoIsCrispAtThisScale) {
  TitleWindow& window = ShowTitle();
  ShowStill(window);
  const QImage shown = ShownPicture(window);
  const double scale = ScaleOf(window);
  const auto device = [scale](int pixel) { return static_cast<int>(std::lround(pixel * scale)); };
  const int outline = static_cast<int>(std::ceil(scale));

  std::set<QRgb> allowed = {qRgb(255, 0, 0), qRgb(0, 0, 0)};
  for (const LogoSquare& square : LogoSquares()) allowed.insert(RgbOf(PieceColour(square.type)));

  int left = shown.width(), right = 0;
  std::set<int> rows;
  for (const LogoSquare& square : LogoSquares()) {
    const QRect place = ToPixels({square.left, square.top, kLogoSquareSize, kLogoSquareSize});
    const QPoint centre(device(place.center().x()), device(place.center().y()));
    EXPECT_EQ(shown.pixel(centre), RgbOf(PieceColour(square.type)))
        << "piece " << square.piece << " at " << centre.x() << "," << centre.y();
    left = std::min(left, device(place.left()) - 2);
    right = std::max(right, device(place.right() + 1) + 2);
    rows.insert(centre.y());
  }
  for (const int y : rows) {
    int blackRun = 0;
    for (int x = left; x <= right; ++x) {
      const QRgb pixel = shown.pixel(x, y) & 0xffffff;
      EXPECT_TRUE(allowed.count(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel))))
          << "a blended pixel at " << x << "," << y << ": " << std::hex << pixel;
      blackRun = pixel == 0 ? blackRun + 1 : 0;
      EXPECT_LE(blackRun, outline) << "a doubled outline at " << x << "," << y;
    }
  }
}

} // namespace
} // namespace falbrik
