#pragma once
// Painting on whole device pixels at any display scale (1, 1.25, 1.5, 2...).
// Qt places a widget, and clips the repaint of a rectangle, by rounding each
// edge of it, in device-independent pixels, to the nearest device pixel.
// Shapes painted here follow the same rule, edge by edge, so that:
// - a repaint of a shape's rectangle covers exactly the pixels it painted,
//   and a shape that moves leaves no trail;
// - two shapes that share a line of pixels in the design share it on the
//   screen too, so merged outlines never come out doubled.

#include <QColor>
#include <QRect>
#include <QTransform>

class QPainter;

namespace falbrik {

class DevicePainting {
public:
  // Switches `painter`, just begun on a widget (its own transform still the
  // identity), to the device pixels it paints on.
  explicit DevicePainting(QPainter& painter);
  // Gives the painter its widget coordinates back; a clip set here stays.
  ~DevicePainting();

  DevicePainting(const DevicePainting&) = delete;
  DevicePainting& operator=(const DevicePainting&) = delete;

  // The device pixels of a rectangle in the widget's pixels.
  QRect Map(const QRect& widgetRect) const;

  // Fills the device pixels of `widgetRect`.
  void Fill(const QRect& widgetRect, const QColor& colour);
  // Paints the border of `widgetRect`, `width` widget pixels deep on every
  // side, as the device pixels of those pixels. Nothing for an invalid colour.
  void Outline(const QRect& widgetRect, const QColor& colour, int width = 1);
  // Limits all further painting to the device pixels of `widgetRect`.
  void ClipTo(const QRect& widgetRect);

private:
  QPainter& painter_;
  QTransform toDevice_; // widget pixels to device pixels
};

} // namespace falbrik
