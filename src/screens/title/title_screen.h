#pragma once
// The title screen as the rest of the program sees it. It lives for the
// whole run; its window `Falbrik2` is built fresh at every opening, runs the
// whole load sequence, and goes when a game starts.

#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "screens/title/title_vars.h"
#include "screens/title/title_window.h"
#include "sound/sound_player.h"
#include "state/publicvars.h"
#include "state/random.h"
#include "storage/player_name.h"
#include "ui/dialogs.h"

namespace falbrik {



// Asks the administrator for a new message of the day, given the current one.
using MotdAsk = std::function<std::string(const std::string& current)>;

struct TitleScreenServices {
  PublicVars& vars;
  TitleVars& titleVars; // run-long: the intro count survives the window
  Dialogs& dialogs;
  Random& random; // seeded from the clock by every load
  SoundPlayerFactory makeSoundPlayer;

  // The results screen's ReadScores: the first call creates that screen,
  // hidden; each fills its tables and `vars.motd` from the score file.
  std::function<void()> readScores;
  // The results screen's message-of-the-day edit ("Set MOTD"): it reads the
  // tables, calls `ask` with the current message, then, under the score
  // file's lock, reads the tables again and writes them with the answer as
  // the new `vars.motd`.
  std::function<void(const MotdAsk& ask)> setMotd;
  // "Start New Game" / "Continue Game": opens the game screen, which reads
  // `vars.savedGameExists`; the title window closes itself afterwards.
  std::function<void()> openGame;
  std::function<void()> showKeys;   // "Set Keys": the key screen, modeless
  std::function<void()> endProgram; // "Exit" and Ctrl+X; the title screen writes nothing

  // Who runs the program, and who may set the message of the day.
  AccountLookup account = CurrentAccount;
  std::vector<std::string> adminNames = ConfiguredAdminNames();
};

class TitleScreen {
public:
  explicit TitleScreen(TitleScreenServices services);
  ~TitleScreen(); // a window still open goes with it, without further steps

  TitleScreen(const TitleScreen&) = delete;
  TitleScreen& operator=(const TitleScreen&) = delete;

  // Brings the open window forward; when none is open, builds a fresh one,
  // runs the whole load sequence (the message of the day before the window
  // appears) and shows it.
  void Show();

  // The open window, or null while the screen is closed.
  TitleWindow* window() const { return window_.data(); }

  const TitleScreenServices& services() const { return services_; }

private:
  TitleScreenServices services_;
  QPointer<TitleWindow> window_;
};

} // namespace falbrik
