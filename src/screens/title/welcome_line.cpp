#include "screens/title/welcome_line.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace falbrik {

namespace {

// The smallest rectangle of `image`'s pixels that are not clear, in device
// pixels; empty when all are clear.
QRect OpaquePixels(const QImage& image) {
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The widget pixels that cover the device pixels `device`, at `ratio`.
QRect CoveringPixels(const QRect& device, qreal ratio) {
  if (device.isEmpty()) return {};
  const int left = static_cast<int>(std::floor(device.left() / ratio));
  const int top = static_cast<int>(std::floor(device.top() / ratio));
  const int right = static_cast<int>(std::ceil((device.right() + 1) / ratio));
  const int bottom = static_cast<int>(std::ceil((device.bottom() + 1) / ratio));
  return QRect(left, top, right - left, bottom - top);
}

} // namespace

void WelcomeLine::SetLit(bool lit) {
  if (lit == lit_) return;
  lit_ = lit;
  if (LetteringHolds()) {
    update(lettering_.ink);
    return;
  }
  // Something the label shows has changed since the lettering was drawn:
  // this blink repaints the whole line, and the next one only the ink.
  DrawLettering();
  update();
}

bool WelcomeLine::LetteringHolds() const {
  return !lettering_.picture.isNull() && lettering_.text == text() && lettering_.size == size() &&
         lettering_.pixelRatio == devicePixelRatioF() && lettering_.font == font() && lettering_.palette == palette();
}

void WelcomeLine::DrawLettering() {
  const qreal ratio = devicePixelRatioF();
  QPixmap picture(size() * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  // The label draws itself into the picture, exactly as it draws on screen.
  drawingLettering_ = true;
  render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
  drawingLettering_ = false;
  lettering_ = {
      picture,  CoveringPixels(OpaquePixels(picture.toImage()), ratio) & rect(), text(), size(), ratio, font(),
      palette()};
}

void WelcomeLine::paintEvent(QPaintEvent* event) {
  if (drawingLettering_) {
    QLabel::paintEvent(event);
    return;
  }
  if (!lit_) return;
  if (!LetteringHolds()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.drawPixmap(QPoint(0, 0), lettering_.picture);
}

} // namespace falbrik
