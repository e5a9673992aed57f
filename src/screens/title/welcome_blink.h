#pragma once
// The welcome line's blink: its timer counts blinkCount down every 180 ms; the
// line is hidden for one tick in four (shown 540 ms, hidden 180 ms), first
// 720 ms after the start. No Qt here.

#include <chrono>

namespace falbrik {

inline constexpr std::chrono::milliseconds kBlinkInterval{180};
inline constexpr int kBlinkStart = 4; // blinkCount as the load sequence sets it

enum class BlinkChange { None, Show, Hide };

// One tick of the blink timer: counts down and says what becomes of the welcome line.
inline BlinkChange BlinkTick(int& blinkCount) {
  --blinkCount;
  if (blinkCount == 3) return BlinkChange::Show;
  if (blinkCount == 0) {
    blinkCount = kBlinkStart;
    return BlinkChange::Hide;
  }
  return BlinkChange::None;
}

// How many ticks from now the next one that changes the line comes: the timer
// need wake for that one only, the ticks between change nothing.
inline int TicksToNextChange(int blinkCount) {
  return blinkCount > 3 ? blinkCount - 3 : blinkCount < 1 ? 1 : blinkCount;
}

// Runs the ticks up to and including the next one that changes the line,
// and says what that change is: what the blink timer does each time it wakes.
inline BlinkChange BlinkToNextChange(int& blinkCount) {
  BlinkChange change = BlinkChange::None;
  for (int tick = TicksToNextChange(blinkCount); tick > 0; --tick) change = BlinkTick(blinkCount);
  return change;
}

} // namespace falbrik
