#include "screens/title/welcome_line.h"

namespace falbrik {

void WelcomeLine::SetLit(bool lit) {
  if (lit == lit_) return;
  lit_ = lit;
  update();
}

void WelcomeLine::paintEvent(QPaintEvent* event) {
  if (lit_) QLabel::paintEvent(event);
}

} // namespace falbrik
