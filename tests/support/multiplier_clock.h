#pragma once
// The game screen's gravity ticks and multiplier seconds as real time
// interleaves them, for tests that drive the timers by hand: each tick comes
// a whole period after the one before, and the multiplier's second falls
// due each 1000 ms after its count began.

#include <chrono>

namespace falbrik::testing {

class MultiplierClock {
public:
  // The multiplier's seconds that fall due before the next tick, which
  // comes `period` after the last one.
  int SecondsBeforeTick(std::chrono::milliseconds period);
  // The multiplier's count started again from stopped.
  void Restart() { sinceMark_ = std::chrono::milliseconds::zero(); }

private:
  std::chrono::milliseconds sinceMark_{0};
};

} // namespace falbrik::testing
