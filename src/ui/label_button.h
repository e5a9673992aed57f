#pragma once
// A label that acts as a button: a bordered text that runs its action when
// it is clicked (pressed and released over it with the left button). It
// never takes the keyboard focus, so the window keeps every key.
// One click, one action: the second press of a double-click acts on nothing,
// also when it lands on another label button that took this one's place.

#include <QLabel>

#include <functional>

namespace falbrik {

class LabelButton : public QLabel {
public:
  explicit LabelButton(QWidget* parent);

  void SetOnClick(std::function<void()> action) { onClick_ = std::move(action); }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::function<void()> onClick_;
  bool pressed_ = false;
};

} // namespace falbrik
