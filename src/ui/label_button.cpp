#include "ui/label_button.h"

#include <QMouseEvent>

namespace falbrik {

LabelButton::LabelButton(QWidget* parent) : QLabel(parent) {
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::Box);
  setLineWidth(1);
  setIndent(0);
}

void LabelButton::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

// The toolkit marks the second press of a double-click with this event,
// sent to whatever lies under the pointer by then; the press it marks never
// becomes a click.
void LabelButton::mouseDoubleClickEvent(QMouseEvent* event) {
  pressed_ = false;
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
