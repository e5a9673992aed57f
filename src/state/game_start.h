#pragma once
// Why the game screen opens: the title's "Start New Game" or "Continue
// Game", or the results screen's "Play Again".

namespace falbrik {

enum class GameStart {
  NewGame,  // a fresh game, running
  Continue, // the player's saved game restored, paused
};

} // namespace falbrik
