#pragma once
// Design sizes are in twips; 15 twips make one device-independent pixel.

#include <QFont>
#include <QRect>

namespace falbrik {

inline constexpr int kTwipsPerPixel = 15;

// Pixels for a length in twips, rounded to the nearest pixel (halves away
// from zero), so that negative positions convert like positive ones.
constexpr int TwipsToPixels(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

// A rectangle given as left, top, width, height in twips.
struct TwipRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

inline QRect ToPixels(const TwipRect& r) {
  return {TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width), TwipsToPixels(r.height)};
}

// A font of the design: a family and a size in points. The size is fixed in
// pixels (96 per inch, as the twips are), so text keeps its place among the
// controls whatever the screen's resolution says.
QFont DesignFont(const char* family, double points, bool bold = false, bool underline = false);

} // namespace falbrik
