#pragma once
// The title screen's window: its controls over the painted
// intro. It shows what it is given and reports the player's actions; the
// screen (TitleScreen) decides everything else.

#include <QWidget>

#include <functional>
#include <optional>

#include "screens/title/title_buttons.h"
#include "screens/title/title_layout.h"
#include "ui/key_codes.h"

namespace falbrik {

struct IntroPositions;

struct TitleActions {
  // A click on a button, or the screen's own press of it.
  std::function<void(TitleButton button)> press;
  // A key press, seen before the focused button's, with the button that has
  // the focus (nothing when none has). True when the key was used; the
  // button never sees it then.
  std::function<bool(KeyPress key, std::optional<TitleButton> focused)> keyDown;
  std::function<void()> closeAsked; // the window manager's close
};

class TitleWindow final : public QWidget {
public:
  // The controls in their design state, hidden.
  explicit TitleWindow(TitleActions actions);
  ~TitleWindow() override;

  // Shows the loaded window with the focus on the default button.
  void ShowLoaded();
  void ShowWelcome(const QString& text);
  void ShowWelcomeLine(bool visible);            // the blink
  void ShowStartCaption(const QString& caption); // on the default button
  void ShowAdministratorButtons(bool offered);
  void ShowIntro(const IntroPositions& positions);

  const TitleControls& controls() const { return controls_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  std::optional<TitleButton> ButtonOf(const QObject* watched) const;

  TitleActions actions_;
  TitleControls controls_;
};

} // namespace falbrik
