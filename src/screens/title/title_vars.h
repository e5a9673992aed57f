#pragma once
// The title screen's variables that live for the whole run: the app owns
// them, and every window built for the title screen works on the same ones.

#include <cstdint>

#include "storage/value.h"

namespace falbrik {

// The phases of the credit animation; kIntroUnset until the first tick that
// finds a tick counted before it.
inline constexpr int kIntroUnset = 0;
inline constexpr int kIntroSlideDown = 1;
inline constexpr int kIntroSlideRight = 2;

struct TitleVars {
  int blinkCount = 0;           // countdown of the welcome line's blink, 4..1
  std::int32_t introTicks = 0;  // intro ticks so far over the whole run; stops at its largest value
  int introPhase = kIntroUnset; // kIntroUnset, kIntroSlideDown or kIntroSlideRight
  Value crlf;                   // empty until the command help is first built
};

} // namespace falbrik
