#pragma once
// A push button that shows the keyboard focus as a dotted rectangle inside
// its border, as push buttons on the desktop the game comes from do. The
// style's own mark is a tint of the highlight colour that the game's button
// faces hide, so without this the player cannot see which button Enter
// presses.
// The arrow keys do nothing on it: Qt would move the focus to the next
// button with them, so presses left over from a game could steer Enter to
// "Exit". Tab moves the focus, as before.

#include <QPushButton>

namespace falbrik {

class FocusButton final : public QPushButton {
public:
  FocusButton(const QString& caption, QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

} // namespace falbrik
