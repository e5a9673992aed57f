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

} // namespace
} // namespace falbrik
