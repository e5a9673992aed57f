// What the engine's commands report: a gravity tick and the drop key say
// whether the piece moved, settled, cleared rows or ended the game; the
// other moves say whether they moved.
#include "engine_fixture.h"

namespace falbrik::testing {
namespace {

class Facade : public EngineFixture {};

struct StepCase {
  const char* name;
  std::initializer_list<const char*> bottomRows; // settled rows 1 upwards, top row first
  int column;                                    // where the square piece is placed
  int row;
  StepResult tick;
  StepResult drop;
};

// The square (type 1) covers columns column+1..column+2, rows row-2..row-1.
// clang-format off
const StepCase kStepCases[] = {
    {"FallingInTheOpen", {}, 4, 20, {.moved = true}, {.moved = true}},
    {"RestingOnTheFloor", {}, 4, 3, {.settled = true}, {.settled = true}},
    {"OneRowAboveTheFloor", {}, 4, 4, {.moved = true}, {.moved = true, .settled = true}},
    {"FillingTwoRows", {"####..####", "####..####"}, 4, 3, {.settled = true, .rowsCleared = 2},
     {.settled = true, .rowsCleared = 2}},
};
// clang-format on

TEST_F(Facade, TickAndDropReportWhatHappened) {
  for (const StepCase& c : kStepCases) {
    for (const bool drop : {false, true}) {
      game.OpenNew();
      if (c.bottomRows.size() > 0) Settle(1, c.bottomRows);
      Place(1, 1, c.column, c.row);
      const StepResult result = drop ? game.Key(40) : engine.Tick();
      const StepResult& expected = drop ? c.drop : c.tick;
      EXPECT_EQ(result.moved, expected.moved) << c.name << (drop ? " drop" : " tick");
      EXPECT_EQ(result.settled, expected.settled) << c.name << (drop ? " drop" : " tick");
      EXPECT_EQ(result.rowsCleared, expected.rowsCleared) << c.name << (drop ? " drop" : " tick");
      EXPECT_FALSE(result.end) << c.name;
      EXPECT_EQ(InvariantBreak(), "") << c.name;
    }
  }
}

TEST_F(Facade, ABlockedEntryReportsTheEndOfTheGameOnce) {
  Settle(24, {"#"});
  const StepResult result = engine.Tick(); // brings the first piece in
  EXPECT_TRUE(result.settled);
  EXPECT_EQ(result.end, GameEnd::TopOut);
  EXPECT_TRUE(state.gameEnded);
  EXPECT_EQ(engine.Tick(), StepResult{});
}

TEST_F(Facade, MovesSayWhetherThePieceMoved) {
  Place(1, 1, 0, 20); // against the left wall
  EXPECT_FALSE(EngineSetup::MoveLeft(engine));
  EXPECT_TRUE(EngineSetup::MoveRight(engine));
  EXPECT_TRUE(game.Key(37).moved);
  EXPECT_FALSE(game.Key(37).moved);

  Place(2, 1, 4, 20); // the straight four, lying, in the open
  EXPECT_TRUE(EngineSetup::Rotate(engine));
  Place(2, 1, 4, 2); // standing up would reach below the floor
  EXPECT_FALSE(EngineSetup::Rotate(engine));
  EXPECT_EQ(state.piece.orientation, 1);
  EXPECT_FALSE(game.Key(38).moved);
}

} // namespace
} // namespace falbrik::testing
