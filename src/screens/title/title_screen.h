#pragma once
// The title screen: the load sequence, the buttons and keys, the welcome
// line's blink, the intro animation and the title music. It lives for the
// whole run; its window is built fresh at every opening and goes when a game
// starts.

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screens/title/intro_animation.h"
#include "screens/title/title_phase.h"
#include "screens/title/title_vars.h"
#include "screens/title/title_window.h"
#include "screens/title/welcome_blink.h"
#include "sound/sound_player.h"
#include "state/game_start.h"
#include "state/publicvars.h"
#include "storage/player_name.h"
#include "storage/session.h"
#include "ui/dialogs.h"
#include "ui/key_codes.h"
#include "ui/owned_window.h"
#include "headless/record_play.h"
#include "tables_client/result_entry.h"
#include "tables_client/tables_client.h"

namespace falbrik {

struct TitleScreenServices {
  PublicVars& vars;
  const Session& session; // who plays, the player's files, the tables' place
  TitleVars& titleVars;   // run-long: the intro count survives the window
  Dialogs& dialogs;
  SoundPlayerFactory makeSoundPlayer;

  // The results screen's ReadScores: the first call creates that screen,
  // hidden; each fills its tables and `vars.motd` from the score file.
  std::function<void()> readScores;
  // "Start New Game" / "Continue Game": opens the game screen for a new
  // game, or for the saved one when `vars.savedGameExists`; the title window
  // closes itself afterwards.
  std::function<void(GameStart)> openGame;
  // The presses that only hand over to the window flow, each named by its
  // button's row.
  std::function<void()> showKeys;   // "Set Keys": the key screen, modeless, beside the title
  std::function<void()> endProgram; // "Exit" and Ctrl+X; the title screen writes nothing
  // Asks ahead for the first game's seed, where the score keeper deals
  // them (GameSeeds::AskAhead), as the title shows; may be empty.
  std::function<void()> askForGameSeed = {};

  // Who runs the program, and who may set the message of the day.
  AccountLookup account = CurrentAccount;
  std::vector<std::string> adminNames = ConfiguredAdminNames();
};

class TitleScreen final : public QObject {
public:
  explicit TitleScreen(TitleScreenServices services);
  ~TitleScreen() override; // a window still open goes with it, without further steps

  TitleScreen(const TitleScreen&) = delete;
  TitleScreen& operator=(const TitleScreen&) = delete;

  // Brings the open window forward; when none is open, builds a fresh one,
  // runs the whole load sequence (the message of the day before the window
  // appears) and shows it.
  void Show();

  // A press of `button`, by a click, a key or a test: its row's press while
  // the phase takes presses, nothing otherwise.
  void Press(TitleButton button);
  // The window's key-down, seen before the focused button's, with the
  // button that has the focus. True when the key was used.
  bool FormKeyDown(KeyPress key, std::optional<TitleButton> focused);
  // The window manager's close is "Exit": the program ends by the one path
  // that the button and Ctrl+X take.
  void CloseAsked() { Press(TitleButton::Exit); }
  void BlinkTick(); // one tick of the welcome blink's count
  void IntroTick(); // one step of the intro; stops its timer once nothing can move any more

  // The open window, or null while the screen is closed.
  TitleWindow* window() const { return window_.get(); }
  TitlePhase phase() const { return phase_; }
  bool blinkTimerRunning() const { return blinkTimer_.isActive(); }
  bool introTimerRunning() const { return introTimer_.isActive(); }
  int introTimerInterval() const { return introTimer_.interval(); }
  // Where the intro of the open window stands.
  const IntroPositions& introPositions() const { return introPositions_; }

  const TitleScreenServices& services() const { return services_; }

private:
  // The load sequence, up to the window's showing: who plays (as the
  // session found at start-up), the administrator's button, the tables, the
  // settings, the message of the day, the result kept from an earlier game,
  // the greeting, the seed, the music, the timers, the saved game.
  void Load();
  // Enters the result kept from an earlier game, if any, and tells the
  // player what became of it.
  void EnterKeptResult();
  bool PlayerIsAdministrator() const;
  // The steps of the presses that need the screen, named by the button
  // table; a press reaches them only through its row, once the phase allows.
  friend struct TitleButtonTable;
  void StartGame(); // "Start New Game" / "Continue Game": the game screen opens, the window closes
  void Commands();  // "Commands": the command help in a box
  void SetMotd();   // the administrator's "Set MOTD": the message of the day asked for and written
  // The music and the timers end with the window.
  void CloseScreen();
  // A press already allowed: its row's step or hand-over.
  void RunPress(TitleButton button);
  // The blink timer: the blink's ticks up to the next change of the line,
  // then the timer set for the change after that.
  void OnBlinkTimer();
  void ScheduleBlink();
  void ShowBlink(BlinkChange change); // on the open window

  TitleScreenServices services_;
  QTimer blinkTimer_;                  // the welcome line's blink (object name Timer1)
  QTimer introTimer_;                  // the intro's steps (object name tmrINTRO)
  std::unique_ptr<SoundPlayer> music_; // the title music
  TitlePhase phase_ = TitlePhase::Closed;
  // This opening's intro; the counters it runs on are the run-long ones.
  IntroPositions introPositions_;
  // "Set MOTD" and the kept result go through it.
  TablesClient tables_{[this] { return services_.session.tables; }};
  ResultEntry keptResult_{tables_, ScoreOfRecord};
  OwnedWindow<TitleWindow> window_;
};

} // namespace falbrik
