#include "ui/device_pixels.h"

#include <QPainter>

namespace falbrik {

DevicePainting::DevicePainting(QPainter& painter) : painter_(painter), toDevice_(painter.deviceTransform()) {
  // The device transform holds the widget's place in the window and the
  // scale; undoing it leaves plain device pixels.
  painter_.setWorldTransform(toDevice_.inverted(), true);
}

DevicePainting::~DevicePainting() {
  // restore() would drop the clip too: only the transform goes back.
  painter_.setWorldTransform(QTransform());
}

QRect DevicePainting::Map(const QRect& widgetRect) const {
  const QPointF topLeft = toDevice_.map(QPointF(widgetRect.x(), widgetRect.y()));
  const QPointF end = toDevice_.map(QPointF(widgetRect.x() + widgetRect.width(), widgetRect.y() + widgetRect.height()));
  const int left = qRound(topLeft.x());
  const int top = qRound(topLeft.y());
  return {left, top, qRound(end.x()) - left, qRound(end.y()) - top};
}

void DevicePainting::Fill(const QRect& widgetRect, const QColor& colour) {
  const QRect device = Map(widgetRect);
  if (colour.isValid() && !device.isEmpty()) painter_.fillRect(device, colour);
}

void DevicePainting::Outline(const QRect& r, const QColor& colour, int width) {
  if (!colour.isValid() || width <= 0 || r.isEmpty()) return;
  if (2 * width >= r.width() || 2 * width >= r.height()) {
    Fill(r, colour);
    return;
  }
  Fill({r.left(), r.top(), r.width(), width}, colour);
  Fill({r.left(), r.bottom() + 1 - width, r.width(), width}, colour);
  Fill({r.left(), r.top() + width, width, r.height() - 2 * width}, colour);
  Fill({r.right() + 1 - width, r.top() + width, width, r.height() - 2 * width}, colour);
}

void DevicePainting::ClipTo(const QRect& widgetRect) { painter_.setClipRect(Map(widgetRect), Qt::IntersectClip); }

} // namespace falbrik
