#pragma once
// The game screen as the rest of the program sees it. It lives for the whole
// run; its window is built fresh at every opening and goes when it closes.

#include <functional>

#include "engine/engine.h"
#include "state/publicvars.h"
#include "screens/game/game_view_relay.h"
#include "sound/sound_player.h"
#include "ui/dialogs.h"

namespace falbrik {

class GameWindow;

struct GameScreenServices {
  PublicVars& vars;      // program-wide
  Engine& engine;        // run-long; its view must be `relay`
  GameViewRelay& relay;
  Dialogs& dialogs;
  SoundPlayerFactory makeSoundPlayer;
  std::function<void()> endProgram;  // "Save / Exit" and Ctrl+X, after the closing steps
  std::function<void()> showResults; // game over; runs before the window closes
};

class GameScreen {
public:
  explicit GameScreen(GameScreenServices services);
  ~GameScreen(); // a window still open goes without its closing steps

  // Opens the screen: a new game, or, when the player has a saved game and
  // the title screen said so, that game restored and paused. While a window
  // is open it only brings that window forward.
  void Open();

  // The open window, or null while the screen is closed.
  GameWindow* window() const { return window_; }

  const GameScreenServices& services() const { return services_; }
  Engine& engine() const { return services_.engine; }
  PublicVars& vars() const { return services_.vars; }
  GameState& game() const { return services_.engine.state(); }

  // Called by the window when its closing steps are done.
  void WindowClosed(GameWindow& window);

private:
  GameWindow& CreateWindow();
  GameWindow& ContinueSavedGame(GameWindow& first);

  GameScreenServices services_;
  GameWindow* window_ = nullptr; // owned; deleted when it closes
};

} // namespace falbrik
