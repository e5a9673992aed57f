#pragma once
// Which window is open: the program-wide state, the engine and the screens
// for the whole run, and the moves between the screens.

#include "engine/engine.h"
#include "screens/game/game_screen.h"
#include "sound/sound_player.h"
#include "state/random.h"
#include "ui/dialogs.h"

namespace falbrik {

class WindowFlow {
public:
  WindowFlow(Dialogs& dialogs, SoundPlayerFactory makeSoundPlayer);

  // The start-up: seeds the random generator from the clock, learns who the
  // player is, reads the settings and opens the game screen.
  void Start();

  GameScreen& gameScreen() { return game_; }
  PublicVars& vars() { return vars_; }

private:
  // Until the results screen exists: a box with the result, then a new
  // game, as its "Play Again" will do.
  void ShowResults();
  void EndProgram();

  Dialogs& dialogs_;
  PublicVars vars_;
  GameScreenVars screenVars_;
  Random random_;
  GameViewRelay relay_;
  Engine engine_{vars_, screenVars_, relay_, random_};
  GameScreen game_;
};

} // namespace falbrik
