// The gravity tick, line clearing, scoring and levels.
#include "engine_fixture.h"

#include <limits>

namespace falbrik::testing {
namespace {

using Tick = EngineFixture;

// Place takes piece type, turn, column and the row of the top of the piece's matrix, so the flat
// straight piece, in the second matrix row, lies on row 19 when placed at 20.
TEST_F(Tick, AFallingPieceMovesDownOneRowRepaintingOnlyItsEdges) {
  engine.Tick();
  Place(2, 1, 4, 20); // flat straight piece on row 19
  // Taking the changes empties the list, so the next count covers the coming tick alone.
  state.board.TakeSquareChanges();
  engine.Tick();
  EXPECT_EQ(state.piece.at.row, 19);
  EXPECT_EQ(state.board.TakeSquareChanges().size(), 8u); // four cells whitened, four painted
  Place(1, 1, 4, 20);
  state.board.TakeSquareChanges();
  engine.Tick();
  EXPECT_EQ(state.board.TakeSquareChanges().size(), 4u); // the square: top two out, bottom two in
  EXPECT_EQ(InvariantBreak(), "");
}

// A blocked piece turns into settled cells at the row where it stands.
TEST_F(Tick, APieceOnTheFloorOrOnASettledCellSettlesWithoutMoving) {
  engine.Tick();
  Place(1, 1, 4, 3); // cells on rows 1 and 2
  engine.Tick();
  EXPECT_EQ(Row(2), "....##....");
  EXPECT_EQ(Row(1), "....##....");

  Settle(10, {"........#."}); // (9, 10)
  // The matrix top is row 14 and the bar fills all four matrix rows, so its lowest cell is 14 - 3
  // = 11. The settled cell is one column to the right and must not stop it.
  Place(2, 2, 7, 14);         // upright in column 8, lowest cell (8, 11): free below
  engine.Tick();
  EXPECT_EQ(state.piece.at.row, 13);
  Place(2, 2, 8, 14); // upright in column 9, lowest cell (9, 11) right above (9, 10)
  engine.Tick();
  for (int row = 11; row <= 14; ++row) EXPECT_EQ(Row(row), "........#.") << row;
  EXPECT_EQ(InvariantBreak(), "");
}

// Rows 3 and 5 are full, row 4 is not: row 4 must drop by one, and both rows above it end up
// empty.
TEST_F(Tick, ClearsNonAdjacentFullRowsInOnePass) {
  Settle(3, {"##########", "#.#.#.....", "##########"});
  // One cell gets a colour of its own, so that its move from row 4 to row 3 can be followed.
  state.board.Paint(3, 4, Rgb(1, 2, 3));
  EngineSetup::Execute(engine);
  EXPECT_EQ(Row(3), "#.#.#.....");
  EXPECT_EQ(Row(4), "..........");
  EXPECT_EQ(Row(5), "..........");
  EXPECT_EQ(Fill(3, 3), Rgb(1, 2, 3)); // colours move with their cells
  EXPECT_EQ(Fill(3, 4), kWhite);
  EXPECT_EQ(state.linesCleared, 2);
  EXPECT_EQ(state.score, 300);
  EXPECT_EQ(LinesText(state), "2");
  EXPECT_EQ(ShownScoreText(state), "300");
}

TEST_F(Tick, ClearsAdjacentFullRows) {
  Settle(1, {"#.........", "##########", "##########"});
  EngineSetup::Execute(engine);
  EXPECT_EQ(Row(1), "#.........");
  EXPECT_EQ(state.linesCleared, 2);
}

// Row 25 has no row above it to take cells from, so a shift down copies it and leaves the
// original, cells and colours alike.
TEST_F(Tick, Row25KeepsItsContentAndIsCopiedIntoRow24) {
  Settle(25, {"#........#"});
  Settle(1, {"##########"});
  EngineSetup::Execute(engine);
  EXPECT_EQ(Row(25), "#........#");
  EXPECT_EQ(Row(24), "#........#");
  EXPECT_EQ(Fill(1, 24), kSettled);
}

struct BonusCase {
  const char* name;
  int linesBefore;
  // Full rows laid before each of the two settlings; 0 lays none, which checks that a bonus
  // already paid is not paid again.
  int rowsPerSettling[2];
  bool multiplierBetween;
  int points;
  int level;
};

// Gives failure messages the case name; without it googletest would print the struct's raw bytes.
void PrintTo(const BonusCase& c, std::ostream* out) { *out << c.name; }

class Bonus : public EngineFixture, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(Bonus, GoesToTheFourthRowSinceTheLastMultiplierTick) {
  const BonusCase& c = GetParam();
  state.linesCleared = static_cast<std::int16_t>(c.linesBefore);
  // The mark starts level with the count, so only rows cleared in this test count towards the
  // bonus.
  state.linesMark = c.linesBefore;
  for (int settling = 0; settling < 2; ++settling) {
    for (int row = 1; row <= c.rowsPerSettling[settling]; ++row) Settle(row, {"##########"});
    EngineSetup::Execute(engine);
    if (settling == 0 && c.multiplierBetween) engine.MultiplierSecond();
  }
  EXPECT_EQ(state.score, c.points);
  EXPECT_EQ(state.level, c.level);
}

// Each row gives 150, and the bonus figures fit 2000 * level^1.5, rounded, at the level reached
// after clearing. From 8 lines, four rows make 12 and level 2: 600 + 5657 = 6257. With a
// multiplier tick between the pairs, the mark moves to 2, the second pair gets only two past it,
// and 600 is all.
INSTANTIATE_TEST_SUITE_P(Cases, Bonus,
                         ::testing::Values(BonusCase{"FourAtOnceFromZero", 0, {4, 0}, false, 2600, 1},
                                           BonusCase{"FourAtOnceFromEightAtTheNewLevel", 8, {4, 0}, false, 6257, 2},
                                           BonusCase{"TwoAndTwoInOneSecond", 0, {2, 2}, false, 2600, 1},
                                           BonusCase{"TwoAndTwoAcrossATick", 0, {2, 2}, true, 600, 1},
                                           BonusCase{"FiveEarnsOneBonus", 0, {5, 0}, false, 2750, 1},
                                           BonusCase{"FourAtLevel18", 171, {4, 0}, false, 600 + 152735, 18}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LevelCase {
  int lines;
  int period;
  const char* text;
  int level;
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.lines << " lines"; }

class LevelTable : public EngineFixture, public ::testing::WithParamInterface<LevelCase> {};

// Sets the count directly and calls the level step alone, so no row has to be cleared.
TEST_P(LevelTable, SetsPeriodTextAndLevelFromTheLineCount) {
  const LevelCase& c = GetParam();
  state.linesCleared = static_cast<std::int16_t>(c.lines);
  EngineSetup::SetScoreInfo(engine);
  EXPECT_EQ(state.tickPeriod, std::chrono::milliseconds(c.period));
  EXPECT_EQ(LevelText(state.level), c.text);
  EXPECT_EQ(state.level, c.level);
}

// The cases sit on both sides of the level edges: 10 lines are still level 1, 11 are level 2, and
// from 171 up to the largest 16-bit count it stays at 18.
INSTANTIATE_TEST_SUITE_P(Edges, LevelTable,
                         ::testing::Values(LevelCase{0, 480, "1", 1}, LevelCase{10, 480, "1", 1},
                                           LevelCase{11, 440, "2", 2}, LevelCase{90, 165, "9", 9},
                                           LevelCase{91, 123, "10", 10}, LevelCase{170, 48, "17", 17},
                                           LevelCase{171, 45, "^DIE^", 18}, LevelCase{32767, 45, "^DIE^", 18}));

TEST_F(Tick, ANegativeLineCountChangesNothing) {
  state.linesCleared = -1;
  state.tickPeriod = std::chrono::milliseconds(123);
  EngineSetup::SetScoreInfo(engine);
  EXPECT_EQ(state.tickPeriod, std::chrono::milliseconds(123));
  EXPECT_EQ(state.level, 0);
  EXPECT_EQ(LevelText(state.level), "0");
}

// One row is worth 150 but only 100 points fit below the maximum, and the line count has no room
// for one more. A later tick and key press must leave the score at its ceiling too.
TEST_F(Tick, ScoreAndLineCountSaturateInsteadOfOverflowing) {
  state.score = std::numeric_limits<std::int32_t>::max() - 100;
  state.linesCleared = std::numeric_limits<std::int16_t>::max();
  state.linesMark = 0;
  Settle(1, {"##########"});
  EngineSetup::Execute(engine);
  EXPECT_EQ(state.score, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(state.linesCleared, std::numeric_limits<std::int16_t>::max());
  engine.Tick();
  game.Key(40);
  EXPECT_EQ(state.score, std::numeric_limits<std::int32_t>::max());
}

// The distance from the mark, 1 - (-32768) = 32769, does not fit in 16 bits. It was far past four
// before this row as well, so no bonus is due and the row gives a plain 150.
TEST_F(Tick, OddMarksAndLevelsNeitherOverflowNorScoreNonsense) {
  state.linesMark = std::numeric_limits<std::int16_t>::min();
  state.level = -3;
  Settle(1, {"##########"});
  EngineSetup::Execute(engine);
  EXPECT_EQ(state.score, 150);
  // A negative count leaves the level alone, so the bonus would be NaN.
  state.linesCleared = -5;
  // The count goes from -5 to -4, which is the fourth line past -8, so a bonus falls due at level
  // -3. A negative number to the power 1.5 has no real value; the score must gain just the row's
  // 150.
  state.linesMark = -8;
  state.level = -3;
  Settle(1, {"##########"});
  EngineSetup::Execute(engine);
  EXPECT_EQ(state.score, 300);
}

TEST_F(Tick, MultiplierTickMarksTheLineCount) {
  state.linesCleared = 7;
  engine.MultiplierSecond();
  EXPECT_EQ(state.linesMark, 7);
}

} // namespace
} // namespace falbrik::testing
