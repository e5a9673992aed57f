#include "screens/title/welcome_blink.h"

#include <gtest/gtest.h>

#include <string>

namespace falbrik {
namespace {

// One letter per 180 ms tick: S shown again, H hidden, . unchanged.
TEST(WelcomeBlink, HiddenOneTickInFourFirstAt720Milliseconds) {
  int blinkCount = kBlinkStart;
  std::string changes;
  for (int tick = 1; tick <= 12; ++tick) {
    switch (BlinkTick(blinkCount)) {
    case BlinkChange::Show: changes += 'S'; break;
    case BlinkChange::Hide: changes += 'H'; break;
    case BlinkChange::None: changes += '.'; break;
    }
  }
  EXPECT_EQ(changes, "S..HS..HS..H");
  EXPECT_EQ(blinkCount, kBlinkStart);
  EXPECT_EQ(4 * kBlinkInterval, std::chrono::milliseconds(720));
}

// The timer wakes only for the ticks that change the line: from any count,
// the ticks before the next change change nothing, and that one does.
TEST(WelcomeBlink, TheNextChangeComesAsManyTicksAheadAsSaid) {
  for (int start = 1; start <= kBlinkStart; ++start) {
    int blinkCount = start;
    const int ahead = TicksToNextChange(blinkCount);
    for (int tick = 1; tick < ahead; ++tick) EXPECT_EQ(BlinkTick(blinkCount), BlinkChange::None) << start;
    EXPECT_NE(BlinkTick(blinkCount), BlinkChange::None) << start;
  }
  // Shown for three ticks, hidden for one.
  EXPECT_EQ(TicksToNextChange(3), 3);
  EXPECT_EQ(TicksToNextChange(kBlinkStart), 1);
}

// What Timer1 does when it wakes: from any count, the same change and the
// same count as ticking one by one up to that change.
TEST(WelcomeBlink, AWakeRunsTheTicksUpToTheNextChange) {
  for (int start = 1; start <= kBlinkStart; ++start) {
    int stepped = start;
    BlinkChange expected = BlinkChange::None;
    while (expected == BlinkChange::None) expected = BlinkTick(stepped);
    int woken = start;
    EXPECT_EQ(BlinkToNextChange(woken), expected) << start;
    EXPECT_EQ(woken, stepped) << start;
  }
}

} // namespace
} // namespace falbrik
