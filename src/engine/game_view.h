#pragma once
// What the engine needs of the game screen beyond the game's value, which
// the screen reads itself: the tick period, the keyboard focus and the end
// of a game.

#include <chrono>

namespace falbrik {

class GameView {
public:
  virtual ~GameView() = default;
  // The period of the gravity timer (GAMETIMER), set on every level update,
  // also when it does not change.
  virtual void SetTickPeriod(std::chrono::milliseconds period) = 0;
  // Take the keyboard focus; a refusal is ignored.
  virtual void TakeFocus() {}
  // The game screen's gameover: show the results and close the game screen.
  // It must not destroy the engine: the engine returns through it and then
  // touches nothing more.
  virtual void GameOver() = 0;
};

} // namespace falbrik
