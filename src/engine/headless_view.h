#pragma once
// A GameView without a window, for tests, benchmarks and the replay tool:
// it remembers what the engine asked of the screen.

#include "engine/game_view.h"

namespace falbrik {

class HeadlessView : public GameView {
public:
  void SetTickPeriod(int milliseconds) override { tickPeriod = milliseconds; }
  void TakeFocus() override { ++focusRequests; }
  void GameOver() override { ++gameOvers; }

  int tickPeriod = 300;
  int focusRequests = 0;
  int gameOvers = 0;
};

} // namespace falbrik
