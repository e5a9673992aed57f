#pragma once
// The window `Falbrik2` of the title screen: its controls over the painted
// intro. It shows what it is given and reports the player's actions; the
// screen (TitleScreen) decides everything else.

#include <QWidget>

#include <functional>

#include "screens/title/title_layout.h"
#include "ui/key_codes.h"

namespace falbrik {

struct IntroPositions;

// Which of the window's buttons has the keyboard focus.
enum class TitleButton { None, Start, SetKeys, Commands, Exit, SetMotd };

struct TitleActions {
  std::function<void()> startGame; // Command1
  std::function<void()> setKeys;   // Command3
  std::function<void()> commands;  // cmdHOW
  std::function<void()> exit;      // Command2
  std::function<void()> setMotd;   // cmdMOTD
  // A key press, seen before the focused button's, with the button that has
  // the focus. True when the key was used; the button never sees it then.
  std::function<bool(KeyPress key, TitleButton focused)> keyDown;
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
  void ShowWelcomeLine(bool visible); // the blink
  void ShowStartCaption(const QString& caption);
  void ShowSetMotd(bool offered); // the administrator's button
  void ShowIntro(const IntroPositions& positions);

  const TitleControls& controls() const { return controls_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  TitleButton ButtonOf(const QObject* watched) const;

  TitleActions actions_;
  TitleControls controls_;
};

} // namespace falbrik
