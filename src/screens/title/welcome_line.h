#pragma once
// The welcome line: a label that blinks by painting its text or nothing.
// A blink then repaints the line's own rectangle and nothing else; hiding
// and showing the label would also reach its parent's layout of children,
// the focus chain and the accessibility bridge, five times a second.

#include <QLabel>

namespace falbrik {

class WelcomeLine final : public QLabel {
public:
  explicit WelcomeLine(QWidget* parent) : QLabel(parent) {}

  // Shows the text (lit) or nothing in its place.
  void SetLit(bool lit);
  bool lit() const { return lit_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool lit_ = true;
};

} // namespace falbrik
