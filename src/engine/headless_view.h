#pragma once
// A GameView without a window, for tests, benchmarks and the replay tool:
// it remembers what the engine asked of the screen.

#include "engine/game_view.h"
#include "state/game_state.h"

namespace falbrik {

class HeadlessView : public GameView {
public:
  void SetTickPeriod(std::chrono::milliseconds period) override { tickPeriod = period; }
  void TakeFocus() override { ++focusRequests; }
  void GameOver() override { ++gameOvers; }

  std::chrono::milliseconds tickPeriod = kOpeningTickPeriod;
  int focusRequests = 0;
  int gameOvers = 0;
};

} // namespace falbrik
