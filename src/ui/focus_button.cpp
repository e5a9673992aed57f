/*
 * Draws the focus mark over the finished button and swallows the arrow keys before QPushButton
 * sees them.
 */
#include "ui/focus_button.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>

namespace falbrik {

namespace {

// Between the button's bevel and its caption, in design pixels.
constexpr int kFocusInset = 3;

} // namespace

FocusButton::FocusButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void FocusButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  // A one-pixel pen draws one pixel past the width and height, hence the extra -1: at width 100
  // the outline spans 3 to 96, leaving three pixels on both sides.
  painter.drawRect(rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
}

void FocusButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
  case Qt::Key_Left:
  case Qt::Key_Right:
  case Qt::Key_Up:
  case Qt::Key_Down: event->accept(); return;
  default: QPushButton::keyPressEvent(event);
  }
}

} // namespace falbrik
