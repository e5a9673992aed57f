// Whole games with random keys: the board invariant holds after every event.
#include "engine_fixture.h"

namespace falbrik::testing {
namespace {

using Play = EngineFixture;

TEST_F(Play, RandomGamesKeepTheBoardInvariantUntilGameOver) {
  Random keys(99);
  const int codes[] = {38, 37, 39, 40, 40, 37, 39, 65};
  int games = 0;
  long events = 0;
  while (games < 30) {
    const double r = keys.Next();
    StepResult step;
    if (r < 0.25) {
      step = engine.Tick();
    } else if (r < 0.27) {
      engine.MultiplierSecond();
    } else {
      step = game.Key(codes[static_cast<int>(keys.Next() * 8)]);
    }
    ++events;
    // The end of a game comes back from the step that ended it, and only then.
    ASSERT_EQ(step.end.has_value(), state.gameEnded) << "after event " << events;
    if (state.gameEnded) {
      ++games;
      state.gameEnded = false;
      EngineSetup::ResetGame(engine);
      continue;
    }
    const std::string broken = InvariantBreak();
    ASSERT_EQ(broken, "") << "after event " << events;
    ASSERT_GE(state.level, 0);
    ASSERT_LE(state.level, 18);
  }
  EXPECT_GT(games, 0);
}

} // namespace
} // namespace falbrik::testing
