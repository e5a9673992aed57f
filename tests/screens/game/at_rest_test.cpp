// A paused game wakes nothing: every timer of the screen is stopped, and
// the multiplier's mark is the one a running multiplier would keep taking.
#include <QTest>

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

// A box opened over a paused game, and closed, leaves it at rest.
TEST_F(AtRestTest, APausedGameStaysAtRestThroughTheBoxesItOpens) {
  struct Case {
    const char* button;
    void (*answer)(ScriptedDialogs&);
  };
  const Case cases[] = {
      {"Label9", [](ScriptedDialogs&) {}},                  // Commands
      {"lblMain", [](ScriptedDialogs& d) { d.QueueNo(); }}, // New Game, answered No
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Open();
    Click("lblpause");
    c.answer(dialogs);
    Click(c.button);
    EXPECT_TRUE(Paused());
    for (const char* timer : {"GAMETIMER", "multiplier", "tmrPlay"}) EXPECT_FALSE(Timer(timer).isActive()) << timer;
    RestartScreen();
  }
}

// "New Game" answered No on a running game leaves the multiplier's count
// where it was: starting it again would stretch the second in which four
// lines earn the bonus.
TEST_F(AtRestTest, NewGameAnsweredNoLeavesARunningMultiplierCountAlone) {
  Open();
  QTest::qWait(300);
  const int before = Timer("multiplier").remainingTime();
  ASSERT_GT(before, 0);
  ASSERT_LT(before, 900);
  dialogs.QueueNo();
  Click("lblMain");
  EXPECT_TRUE(GameScreenSetup::GameTimerRunning(*screen));
  EXPECT_LE(Timer("multiplier").remainingTime(), before);
}

} // namespace
} // namespace falbrik
