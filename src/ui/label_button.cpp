#include "ui/label_button.h"

#include <QMouseEvent>

namespace falbrik {

LabelButton::LabelButton(QWidget* parent) : QLabel(parent) {
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::Box);
  setLineWidth(1);
}

void LabelButton::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void LabelButton::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  // The action may close the window that holds this label; nothing here
  // touches the label after it.
  if (click && onClick_) onClick_();
}

} // namespace falbrik
