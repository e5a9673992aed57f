#pragma once
// The window `Falbrik2`: its controls, the welcome blink (Timer1), the intro
// (tmrINTRO), the load sequence, the buttons and the keys.

#include <QTimer>
#include <QWidget>

#include <memory>

#include "screens/title/title_layout.h"
#include "sound/sound_player.h"
#include "ui/key_codes.h"

namespace falbrik {

struct TitleScreenServices;

class TitleWindow final : public QWidget {
public:
  // The controls in their design state, hidden, the timers stopped.
  explicit TitleWindow(const TitleScreenServices& services);
  ~TitleWindow() override;

  // The load sequence, up to the window's showing: who plays, the
  // administrator's button, the tables, the settings, the message of the
  // day, the greeting, the seed, the music, the timers, the saved game.
  void Load();
  // Shows the loaded window with the focus on the default button.
  void ShowLoaded();

  // The buttons.
  void StartGame();   // Command1: the game screen opens, this window closes
  void SetKeys();     // Command3
  void Commands();    // cmdHOW
  void ExitProgram(); // Command2
  void SetMotd();     // cmdMOTD: ID
  // The window's key-down, seen before the focused button's. `focused` is
  // the button that has the focus, or null. True when the key was used.
  bool FormKeyDown(KeyPress key, QPushButton* focused);

  // The timers' ticks.
  void BlinkTick(); // Timer1
  void IntroTick(); // tmrINTRO; stops the timer once nothing can move any more

  const TitleControls& controls() const { return controls_; }
  bool blinkTimerRunning() const { return blinkTimer_.isActive(); }
  bool introTimerRunning() const { return introTimer_.isActive(); }
  int introTimerInterval() const { return introTimer_.interval(); }
  bool closing() const { return closing_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void ConnectControls();
  bool PlayerIsAdministrator() const;
  void CloseScreen();

  const TitleScreenServices& services_;
  TitleControls controls_;
  QTimer blinkTimer_; // Timer1
  QTimer introTimer_; // tmrINTRO
  std::unique_ptr<SoundPlayer> music_; // TegoWav1
  bool closing_ = false;
};

} // namespace falbrik
