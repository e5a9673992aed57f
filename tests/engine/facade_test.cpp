// What the engine's commands report: a gravity tick and the drop key say
// whether the piece moved, settled, cleared rows or ended the game; the
// other moves say whether they moved.
#include "engine_fixture.h"

#include <array>
#include <optional>
#include <utility>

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

// A key-down becomes a move by the bindings, tried in the order Rotate,
// Drop, Left, Right; a move the piece cannot take gives way to the next
// binding with the same key, which only shared bindings can reach.
TEST(MoveForKey, FollowsTheBindingsInTheirOrderAndWhatThePieceTakes) {
  struct Case {
    const char* name;
    std::array<int, 4> codes; // rotate, left, right, drop
    int type;                 // of the falling piece
    int key;
    std::optional<Move> move;
  };
  // clang-format off
  const Case cases[] = {
      {"RotateKey",                  {38, 37, 39, 40}, 3, 38, Move::Rotate},
      {"LeftKey",                    {38, 37, 39, 40}, 3, 37, Move::Left},
      {"RightKey",                   {38, 37, 39, 40}, 3, 39, Move::Right},
      {"DropKey",                    {38, 37, 39, 40}, 3, 40, Move::Drop},
      {"UnboundKey",                 {38, 37, 39, 40}, 3, 90, std::nullopt},
      {"SquareDoesNotTurn",          {38, 37, 39, 40}, 1, 38, std::nullopt},
      {"NoPieceYetTurnsNot",         {38, 37, 39, 40}, 0, 38, std::nullopt},
      {"NoPieceYetDropsNot",         {38, 37, 39, 40}, 0, 40, std::nullopt},
      {"NoPieceYetShifts",           {38, 37, 39, 40}, 0, 37, Move::Left},
      {"SquareDrops",                {38, 37, 39, 40}, 1, 40, Move::Drop},
      {"SharedRotateBeforeLeft",     {38, 38, 39, 40}, 3, 38, Move::Rotate},
      {"SharedSquareGoesLeft",       {38, 38, 39, 40}, 1, 38, Move::Left},
      {"SharedDropBeforeRight",      {38, 37, 40, 40}, 3, 40, Move::Drop},
      {"SharedNoPieceGoesRight",     {38, 37, 40, 40}, 0, 40, Move::Right},
      {"SharedRotateDropSquare",     {40, 37, 39, 40}, 1, 40, Move::Drop},
      {"SharedLeftBeforeRight",      {38, 37, 37, 40}, 3, 37, Move::Left},
  };
  // clang-format on
  for (const Case& c : cases) {
    KeyBindings keys;
    for (std::size_t k = 0; k < kKeyBindings.size(); ++k) keys[kKeyBindings[k].binding] = c.codes[k];
    FallingPiece piece;
    piece.type = c.type;
    EXPECT_EQ(MoveForKey(c.key, keys, piece), c.move) << c.name;
  }
}

using Ending = EngineFixture;

TEST_F(Ending, EndReportsTheEndAndTheGameStopsThere) {
  engine.Tick();
  Place(1, 1, 4, 20);
  const StepResult ended = engine.End();
  EXPECT_EQ(ended.end, GameEnd::Ended);
  EXPECT_TRUE(state.gameEnded);
  const GameState before = state;
  EXPECT_EQ(engine.Tick(), StepResult{});
  for (const Move move : {Move::Rotate, Move::Left, Move::Right, Move::Drop})
    EXPECT_EQ(engine.Apply(move), StepResult{});
  engine.MultiplierSecond();
  EXPECT_EQ(state, before);
}

// Apply leaves alone a move the piece cannot take, as a key for it always
// has: only the white cells are freed.
TEST_F(Ending, AMoveThePieceCannotTakeOnlyFreesWhiteCells) {
  for (const auto& [type, move] : {std::pair{1, Move::Rotate}, {0, Move::Rotate}, {0, Move::Drop}}) {
    game.OpenNew();
    if (type != 0) {
      engine.Tick();
      Place(type, 1, 4, 20);
    }
    state.board.Settle(9, 9); // its square is white
    GameState expected = state;
    expected.board.SetOccupied(9, 9, false);
    EXPECT_EQ(engine.Apply(move), StepResult{}) << type;
    EXPECT_EQ(state, expected) << type;
  }
}

} // namespace
} // namespace falbrik::testing
