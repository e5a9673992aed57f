#include "support/multiplier_clock.h"

namespace falbrik::testing {

int MultiplierClock::SecondsBeforeTick(std::chrono::milliseconds period) {
  // A second that falls due at the very moment of the tick comes first, as
  // the timer started earlier fires first.
  sinceMark_ += period;
  const auto seconds = sinceMark_ / std::chrono::seconds(1);
  sinceMark_ %= std::chrono::seconds(1);
  return static_cast<int>(seconds);
}

} // namespace falbrik::testing
