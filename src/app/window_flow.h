#pragma once
// Which window is open: the program-wide state, the session, the engine and
// the five screens for the whole run, and the moves between them. The title screen
// opens first; it opens the game screen or the key screen; a game over
// shows the results screen, whose "Play Again" opens a new game and whose
// names open the watch window over it. "falbrik --watch" opens the watch
// window alone, and its closing ends the run.

#include <functional>

#include "screens/game/game_screen.h"
#include "screens/keys/keys_screen.h"
#include "screens/results/results_screen.h"
#include "screens/title/title_screen.h"
#include "screens/watch/watch_screen.h"
#include "sound/sound_player.h"
#include "engine/random.h"
#include "storage/session.h"
#include "tables_client/game_seeds.h"
#include "ui/dialogs.h"

namespace falbrik {

class WindowFlow {
public:
  // `endProgram` ends the run; by default it leaves the event loop, so that
  // every window goes without running its closing steps again.
  WindowFlow(Dialogs& dialogs, SoundPlayerFactory makeSoundPlayer,
             std::function<void()> endProgram = &WindowFlow::ExitEventLoop);

  // The start-up: the session found from the environment, then the title
  // screen with its load sequence.
  void Start();
  // The start-up for "--watch": the session, then the watch window alone on
  // the game `what` names (WatchTarget); the run ends when it closes, or at
  // once when there is nothing to watch (the player told why). False then.
  bool StartWatching(const std::string& what);

  PublicVars& vars() { return vars_; }
  const Session& session() const { return session_; }
  TitleVars& titleVars() { return titleVars_; }
  TitleScreen& titleScreen() { return title_; }
  GameScreen& gameScreen() { return game_; }
  ResultsScreen& resultsScreen() { return results_; }
  KeysScreen& keysScreen() { return keys_; }
  WatchScreen& watchScreen() { return watch_; }

private:
  static void ExitEventLoop();

  std::function<void()> endProgram_;
  PublicVars vars_;
  TitleVars titleVars_;
  KeysVars keysVars_;
  // Built once, by Start(), before any screen opens; the screens read it
  // from then on.
  Session session_;
  // Each game's seed, the keeper's where it writes the tables.
  GameSeeds seeds_;
  GameScreen game_;
  ResultsScreen results_;
  KeysScreen keys_;
  TitleScreen title_;
  WatchScreen watch_;
  bool watchingOnly_ = false; // started by --watch: the watch window's closing ends the run
};

} // namespace falbrik
