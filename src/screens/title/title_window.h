#pragma once
// The window `Falbrik2` of the title screen: its controls over the painted
// intro. It shows what it is given and reports the player's actions; the
// screen (TitleScreen) decides everything else.

#include <QWidget>

#include <functional>

#include "screens/title/title_layout.h"
#include "screens/title/title_vars.h"
#include "ui/key_codes.h"

namespace falbrik {

struct IntroPositions;

struct TitleActions {
  std::function<void()> startGame; // Command1
  std::function<void()> setKeys;   // Command3
  std::function<void()> commands;  // cmdHOW
  std::function<void()> exit;      // Command2
  std::function<void()> setMotd;   // cmdMOTD
  // The window's key-down, seen before the focused button's; `focused` is
  // the button that has the focus, or null. True when the key was used.
  std::function<bool(KeyPress key, QPushButton* focused)> keyDown;
};

class TitleWindow final : public QWidget {
public:
  // The controls in their design state, hidden.
  explicit TitleWindow(TitleActions actions);
  ~TitleWindow() override;

  // Shows the loaded window with the focus on the default button.
  void ShowLoaded();
  // One step of the intro over the run-long counters; true when anything
  // moved.
  bool StepIntro(TitleVars& run);
  const IntroPositions& introPositions() const;

  const TitleControls& controls() const { return controls_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  TitleActions actions_;
  TitleControls controls_;
};

} // namespace falbrik
