// A paused game wakes nothing: every timer of the screen is stopped, and
// the multiplier's mark is the one a running multiplier would keep taking.
#include "game_fixture.h"

namespace falbrik {
namespace {

using AtRestTest = GameFixture;

TEST_F(AtRestTest, APausedGameRunsNoTimerAndKeepsTheLinesMarkedAtThePause) {
  for (const char* pause : {"lblpause", "lblAbout"}) {
    SCOPED_TRACE(pause);
    Open();
    game().linesCleared = 7; // cleared since the last mark
    Click(pause);
    EXPECT_EQ(game().linesMark, 7);
    for (const char* timer : {"GAMETIMER", "multiplier", "tmrPlay"}) EXPECT_FALSE(Timer(timer).isActive()) << timer;

    Click("lblResume");
    for (const char* timer : {"GAMETIMER", "multiplier", "tmrPlay"}) EXPECT_TRUE(Timer(timer).isActive()) << timer;
    RestartScreen();
  }
}

} // namespace
} // namespace falbrik
