// Rotate, drop, left and right, and the key dispatch.
#include "engine_fixture.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace falbrik::testing {
namespace {

constexpr int kUp = 38, kLeft = 37, kRight = 39, kDown = 40;

class Moves : public EngineFixture {
protected:
  Moves() { engine.Tick(); } // a piece is falling
};

struct TurnCase {
  int type;
  std::vector<int> orientations; // after each press
};

class Turns : public Moves, public ::testing::WithParamInterface<TurnCase> {};

// GoogleTest finds PrintTo through the namespace of its argument, so it must stay beside TurnCase;
// without it a failing case would be shown as raw bytes.
void PrintTo(const TurnCase& c, std::ostream* out) { *out << "type " << c.type; }

TEST_P(Turns, FollowTheOrientationTable) {
  const TurnCase& c = GetParam();
  Place(c.type, 1, 4, 20);
  for (int expected : c.orientations) {
    game.Key(kUp);
    EXPECT_EQ(state.piece.orientation, expected);
    std::vector<std::pair<int, int>> cells;
    for (const MatrixCell& cell : OrientationCells(c.type, expected))
      cells.emplace_back(4 + cell.i - 1, 20 - cell.j + 1);
    // PieceCellsOnBoard returns its cells sorted, so the table's cells need the same order before
    // the two lists can be equal.
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(PieceCellsOnBoard(), cells);
    for (auto [column, row] : cells) EXPECT_EQ(Fill(column, row), PieceColour(c.type));
    EXPECT_EQ(InvariantBreak(), "");
  }
  EXPECT_EQ(state.piece.at.column, 4); // a piece turns in place
  EXPECT_EQ(state.piece.at.row, 20);
}

// Most lists run past a full cycle to check the wrap: types 3 to 5 have four orientations and go
// 4, 1, 2, types 2, 6 and 7 alternate between two, and the square stays at 1.
INSTANTIATE_TEST_SUITE_P(AllTypes, Turns,
                         ::testing::Values(TurnCase{1, {1, 1, 1}}, TurnCase{2, {2, 1, 2, 1}},
                                           TurnCase{3, {2, 3, 4, 1, 2}}, TurnCase{4, {2, 3, 4, 1, 2}},
                                           TurnCase{5, {2, 3, 4, 1, 2}}, TurnCase{6, {2, 1, 2}},
                                           TurnCase{7, {2, 1, 2}}));

// The upright bar fills matrix column 2, so placing at column - 1 puts it in `column`. Flat, it
// takes column - 1 to column + 2, which fits a board of ten only from 2 (columns 1 to 4) to 8
// (columns 7 to 10).
TEST_F(Moves, AnUprightStraightPieceTurnsFlatOnlyInColumnsTwoToEight) {
  for (int column = 1; column <= 10; ++column) {
    Place(2, 2, column - 1, 20);
    game.Key(kUp);
    const bool turned = state.piece.orientation == 1;
    EXPECT_EQ(turned, column >= 2 && column <= 8) << column;
    if (!turned) {
      EXPECT_EQ(engine.traces().triedOrientation, 1); // keeps the refused value
    }
    EXPECT_EQ(InvariantBreak(), "") << column;
  }
}

TEST_F(Moves, ARotationOntoASettledCellIsRefusedNotShifted) {
  Settle(19, {"......#..."}); // on the flat piece's row
  Place(2, 2, 4, 20);         // upright in column 5, flat would take columns 4..7 of row 19
  // Empties the list of changes left by the setup, so that the check at the end sees only what the
  // key press did.
  state.board.TakeSquareChanges();
  game.Key(kUp);
  EXPECT_EQ(state.piece.orientation, 2);
  EXPECT_EQ(state.piece.at.column, 4);
  EXPECT_TRUE(state.board.TakeSquareChanges().empty());
}

// Upright, the bar takes matrix rows 1 to 4, which from row 3 are board rows 3, 2, 1 and 0; the
// lowest playable row is 1.
TEST_F(Moves, ARotationBelowTheFloorIsRefused) {
  Place(2, 1, 4, 3); // flat on row 2; upright would reach row -1
  game.Key(kUp);
  EXPECT_EQ(state.piece.orientation, 1);
}

struct ShiftCase {
  const char* name;
  int type, orientation, column, row;
  const char* settledRow; // settled cells on the row below matrix row 1
  int key;
  int expectedColumn;
};

void PrintTo(const ShiftCase& c, std::ostream* out) { *out << c.name; }

class Shifts : public Moves, public ::testing::WithParamInterface<ShiftCase> {};

// Counting the squares in the piece's colour over the whole board shows that a shift wiped the
// squares it left: a trail would give more than four.
TEST_P(Shifts, MoveUnlessAWallOrASettledCellIsInTheWay) {
  const ShiftCase& c = GetParam();
  Settle(c.row - 1, {c.settledRow});
  Place(c.type, c.orientation, c.column, c.row);
  game.Key(c.key);
  EXPECT_EQ(state.piece.at.column, c.expectedColumn);
  EXPECT_EQ(InvariantBreak(), "");
  int coloured = 0;
  for (int k = 0; k < kBoardSquares; ++k) coloured += state.board.squares().fill(k) == PieceColour(c.type);
  EXPECT_EQ(coloured, 4);
}

// The square at column 4 covers columns 5 and 6, so a settled cell in 4 or 7 blocks it and one in
// 3 or 8 does not. The upright bar may stand at column 0, because its matrix column 1 is empty and
// the bar itself is then in board column 1.
INSTANTIATE_TEST_SUITE_P(Cases, Shifts,
                         ::testing::Values(ShiftCase{"LeftFromColumnOne", 2, 1, 1, 20, "..........", kLeft, 1},
                                           ShiftCase{"RightFromColumnTen", 2, 1, 7, 20, "..........", kRight, 7},
                                           ShiftCase{"LeftOntoSettled", 1, 1, 4, 20, "...#......", kLeft, 4},
                                           ShiftCase{"RightOntoSettled", 1, 1, 4, 20, "......#...", kRight, 4},
                                           ShiftCase{"LeftFree", 1, 1, 4, 20, "..#.......", kLeft, 3},
                                           ShiftCase{"RightFree", 1, 1, 4, 20, ".......#..", kRight, 5},
                                           ShiftCase{"UprightToColumnOne", 2, 2, 1, 20, "..........", kLeft, 0},
                                           ShiftCase{"UprightPastColumnOne", 2, 2, 0, 20, "..........", kLeft, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Moves, DropOnAFallingPieceMovesItOneRowAndScoresTen) {
  Place(1, 1, 4, 20);
  state.board.TakeSquareChanges();
  // Taken before the press: the ten points enter state.score at once, while the shown text waits
  // until a piece settles.
  const std::string shown = ShownScoreText(state);
  game.Key(kDown);
  EXPECT_EQ(state.piece.at.row, 19);
  EXPECT_EQ(engine.traces().dropPasses, 2); // the piece's own row, then one below
  EXPECT_EQ(state.score, 10);
  EXPECT_EQ(ShownScoreText(state), shown);               // shown at the next settling
  EXPECT_EQ(state.board.TakeSquareChanges().size(), 4u); // like a tick: two out, two in
  EXPECT_EQ(InvariantBreak(), "");
}

// Ten points a press, up to the score's 32-bit limit and never past it.
TEST_F(Moves, DropPointsStopAtTheScoresLimit) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // From kMax - 9 only nine points still fit, so the sum stops at kMax instead of overflowing; a
  // negative score adds up as usual. Each case places the piece high up again, so the drop never
  // settles it.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {kMax - 11, kMax - 1}, {kMax - 10, kMax}, {kMax - 9, kMax}, {kMax, kMax}, {-15, -5}};
  for (const auto& [before, after] : cases) {
    Place(1, 1, 4, 20);
    state.score = before;
    game.Key(kDown);
    EXPECT_EQ(state.score, after) << before;
  }
}

TEST_F(Moves, DropOnARestingPieceSettlesItAtOnceAndBringsTheNext) {
  Place(1, 1, 4, 3); // on the floor
  // Read before the press, because settling brings this piece in and a new next one is drawn.
  const int next = state.next.type;
  game.Key(kDown);
  EXPECT_EQ(Row(1), "....##....");
  EXPECT_EQ(Row(2), "....##....");
  EXPECT_EQ(state.piece.type, next);
  EXPECT_EQ(state.piece.at.row, 25);
  EXPECT_EQ(engine.traces().dropPasses, 1); // it rested on its own row
  EXPECT_EQ(state.score, 10);
  EXPECT_EQ(ShownScoreText(state), "10");
  EXPECT_EQ(InvariantBreak(), "");
}

// A tick from here would only move the piece; the drop moves it to rows 2 and 1 and also settles
// it, and row 25 shows that the next piece has already entered.
TEST_F(Moves, DropThatLandsThePieceSettlesItInTheSamePress) {
  Place(1, 1, 4, 4); // rows 3 and 2: one step from the floor
  game.Key(kDown);
  EXPECT_EQ(Row(1), "....##....");
  EXPECT_EQ(state.piece.at.row, 25);
}

using NoPieceYet = EngineFixture;

// The entering square covers columns 5 and 6 of rows 24 and 23, over the settled cell. Moving
// right turns (5, 23) white, and a settled cell must not stay on a white square, so it is freed.
TEST_F(NoPieceYet, APieceDrawnOverASettledCellFreesItWhenItMovesAway) {
  Settle(23, {"....#....."});
  Enter(1); // covers (5, 23)
  game.Key(kRight);
  EXPECT_EQ(Fill(5, 23), kWhite);
  EXPECT_FALSE(state.board.occupied(5, 23));
  EXPECT_EQ(InvariantBreak(), "");
}

// Without a piece, turn and drop do nothing, but left and right still count: left, left, right,
// left takes the column from 4 to 2. The first tick then brings the piece in at column 4
// regardless.
TEST_F(Moves, BeforeTheFirstTickOnlyTheColumnChanges) {
  EngineSetup::ResetGame(engine);
  state.board.TakeSquareChanges();
  for (int key : {kUp, kDown, kLeft, kLeft, kRight, kLeft}) game.Key(key);
  EXPECT_EQ(state.piece.at.column, 2);
  EXPECT_EQ(state.score, 0);
  EXPECT_TRUE(state.board.TakeSquareChanges().empty());
  engine.Tick();
  EXPECT_EQ(state.piece.at.column, 4);
}

// Left is matched by its number 65. Right has no number and must match no key, which is why key 0
// is pressed too: an empty binding must not pass for code 0.
TEST_F(Moves, BindingsMatchAsNumbersWhateverTheirKind) {
  Place(1, 1, 4, 20);
  game.program.keys[Binding::Left] = KeyBinding(65, "65"); // as read from the settings file
  game.program.keys[Binding::Right] = KeyBinding(std::nullopt, "not a key");
  game.Key(65);
  EXPECT_EQ(state.piece.at.column, 3);
  game.Key(kLeft); // no longer bound
  game.Key(0);
  EXPECT_EQ(state.piece.at.column, 3);
}

// Settling without painting leaves an occupied cell on a white square. Key 90 makes no move, so
// only the clean-up that runs with every key press can have freed it.
TEST_F(Moves, AnUnboundKeyStillRunsErrorTrap) {
  state.board.Settle(1, 1); // settled, but its square is white
  game.Key(90);
  EXPECT_FALSE(state.board.occupied(1, 1));
}

TEST_F(Moves, NothingHappensAfterGameOver) {
  Settle(24, {"#"});
  // With no falling piece the tick has to bring one in, and the settled cell on row 24 ends the
  // game at that entry, although column 1 is not where the piece appears.
  state.piece.type = 0;
  ASSERT_EQ(engine.Tick().end, GameEnd::TopOut);
  ASSERT_TRUE(state.gameEnded);
  const GameState before = state;
  for (int key : {kUp, kDown, kLeft, kRight}) EXPECT_EQ(game.Key(key), StepResult{});
  EXPECT_EQ(engine.Tick(), StepResult{});
  engine.MultiplierSecond();
  EXPECT_EQ(state, before);
}

// The drop settles the resting piece, and the entry after it meets the settled cell on row 24. In
// a game still running, the same press would have freed (9, 9).
TEST_F(Moves, ADropThatEndsTheGameTouchesNothingMore) {
  Settle(24, {"#"});
  Place(1, 1, 4, 3);
  state.board.Settle(9, 9); // white square: an ErrorTrap would free it
  EXPECT_EQ(game.Key(kDown).end, GameEnd::TopOut);
  EXPECT_TRUE(state.gameEnded);
  EXPECT_TRUE(state.board.occupied(9, 9)); // no ErrorTrap after the game has ended
}

} // namespace
} // namespace falbrik::testing
