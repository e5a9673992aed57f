// Piece entry, the entry test and the next-piece draw.
#include "engine_fixture.h"

#include <algorithm>
#include <array>
#include <set>

namespace falbrik::testing {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// The cells are (column, row) pairs on the board in any order; the test sorts them to match
// PieceCellsOnBoard.
struct SpawnCase {
  int type;
  Cells cells;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the case in
// failure messages.
void PrintTo(const SpawnCase& c, std::ostream* out) { *out << "type " << c.type; }

class Spawn : public EngineFixture, public ::testing::WithParamInterface<SpawnCase> {};

// Enter goes through a real tick, so this covers the entry itself. Counting over the whole board
// also catches squares coloured outside the piece.
TEST_P(Spawn, DrawsEachTypeOnItsStartingCells) {
  const SpawnCase& c = GetParam();
  Enter(c.type);
  Cells expected = c.cells;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(PieceCellsOnBoard(), expected);
  int coloured = 0;
  for (int k = 0; k < kBoardSquares; ++k) coloured += state.board.squares().fill(k) != kWhite;
  EXPECT_EQ(coloured, 4);
  for (auto [column, row] : expected) EXPECT_EQ(Fill(column, row), PieceColour(c.type));
}

// The matrix enters with its cell (1, 1) on column 4, row 25, so matrix cell (i, j) lands on (3 +
// i, 26 - j). The square's cell (2, 2), for instance, is (5, 24).
INSTANTIATE_TEST_SUITE_P(AllTypes, Spawn,
                         ::testing::Values(SpawnCase{1, {{5, 24}, {6, 24}, {5, 23}, {6, 23}}},
                                           SpawnCase{2, {{4, 24}, {5, 24}, {6, 24}, {7, 24}}},
                                           SpawnCase{3, {{5, 25}, {6, 25}, {6, 24}, {6, 23}}},
                                           SpawnCase{4, {{6, 25}, {5, 25}, {5, 24}, {5, 23}}},
                                           SpawnCase{5, {{6, 25}, {6, 24}, {6, 23}, {5, 24}}},
                                           SpawnCase{6, {{5, 25}, {5, 24}, {6, 24}, {6, 23}}},
                                           SpawnCase{7, {{6, 25}, {6, 24}, {5, 24}, {5, 23}}}));

TEST(PieceColours, MatchTheCatalogue) {
  // Slot 0 is only padding that lets the types 1 to 7 index the array directly; the loop skips it.
  const std::array<Colour, 8> colours = {0, 255, 46080, 38655, 6579300, 13107400, 16737380, 13158400};
  for (int type = 1; type <= 7; ++type) EXPECT_EQ(PieceColour(type), colours[type]) << type;
}

using Preview = EngineFixture;

TEST_F(Preview, ShowsTheNextPieceInRowsOneToThree) {
  std::set<int> seen;
  // With even chances, 80 draws miss at least one of the seven types only about 3 times in
  // 100,000, so the check on `seen` can ask for all of them.
  for (int draw = 0; draw < 80; ++draw) {
    EngineSetup::Coloring(engine); // the board is empty, so every entry passes
    const int next = state.next.type;
    seen.insert(next);
    std::set<int> columns, rows;
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 3; ++j) {
        const bool cell = state.next.cells(i, j);
        EXPECT_EQ(state.previewSquares.fill(PreviewIndex(i, j)), cell ? PieceColour(next) : kPreviewGrey);
        if (cell) columns.insert(i), rows.insert(j);
      }
    if (next == 2) {
      EXPECT_EQ(columns, (std::set<int>{1, 2, 3, 4}));
      EXPECT_EQ(rows, (std::set<int>{2}));
    } else {
      EXPECT_EQ(columns, (std::set<int>{2, 3}));
      // The square fills matrix rows 2 and 3 and leaves row 1 empty; the other types two columns
      // wide reach up into row 1.
      EXPECT_EQ(rows.count(1), next == 1 ? 0u : 1u);
    }
  }
  EXPECT_EQ(seen.size(), 7u);
}

using EntryTest = EngineFixture;

TEST_F(EntryTest, OnlyCellTenOfRow23AndRowsAboveCount) {
  struct Case {
    int column, row;
    bool ends;
  };
  // Blocking starts at index 229, which is (10, 23), and runs to the top of the board. (9, 23) is
  // index 228, just below that limit, and must not end the game.
  for (const Case& c : {Case{10, 23, true}, {9, 23, false}, {1, 23, false}, {1, 24, true}, {6, 25, true}}) {
    EngineSetup::ResetGame(engine);
    engine.Tick(); // the first piece enters
    // Remove the falling piece's own squares so only the test cell counts.
    EngineSetup::PaintFallingPiece(engine, kWhite);
    state.piece.cells = {};
    // With no falling piece the next tick goes straight to an entry, which is where the test cell
    // is looked at. That cell is painted but not settled, so colour alone has to block.
    state.piece.type = 0;
    state.board.Paint(c.column, c.row, kSettled);
    EXPECT_EQ(engine.Tick().end == GameEnd::TopOut, c.ends) << c.column << "," << c.row;
    EXPECT_EQ(state.gameEnded, c.ends);
    state.gameEnded = false;
  }
}

// The entry test ignores column 5 of row 23, so the piece is drawn over the settled cell. It
// cannot step down afterwards, because its cell at (5, 24) would move onto (5, 23), although row
// 22 is free.
TEST_F(EntryTest, APieceEntersOverASettledCellInRow23AndSettlesAtTheNextTick) {
  Settle(23, {"....#....."});
  Enter(1); // the square covers (5, 23)
  EXPECT_FALSE(state.gameEnded);
  EXPECT_EQ(Fill(5, 23), PieceColour(1));
  engine.Tick();
  EXPECT_EQ(Row(24), "....##....");
  EXPECT_EQ(Row(23), "....##....");
}

// The entry must be tested before the next piece is drawn: a blocked one may change neither the
// preview squares nor the matrix behind them.
TEST_F(EntryTest, AFailedEntryLeavesThePreviewAsItWas) {
  engine.Tick();
  const auto preview = state.previewSquares;
  const auto next = state.next.cells;
  Settle(25, {"#"});
  state.piece.type = 0;
  engine.Tick();
  EXPECT_TRUE(state.gameEnded);
  EXPECT_EQ(state.previewSquares, preview);
  EXPECT_EQ(state.next.cells, next);
}

TEST(RandomDraw, EachTypeComesUpAboutOneSeventhOfTheTime) {
  Random random(2024);
  std::array<int, 8> counts{};
  constexpr int kDraws = 70000;
  int repeats = 0, last = 0;
  for (int n = 0; n < kDraws; ++n) {
    const double r = random.Next();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    // Since r stays below 1, the result runs from 1 to 7: 0 gives 1, and 0.999 gives 6 + 1 = 7.
    const int type = static_cast<int>(7 * r) + 1;
    ++counts[type];
    repeats += type == last;
    last = type;
  }
  // About 10,000 of each type are expected with a standard deviation near 93, so 400 leaves room
  // for more than four deviations.
  for (int type = 1; type <= 7; ++type) EXPECT_NEAR(counts[type], kDraws / 7, 400) << type;
  EXPECT_NEAR(repeats, kDraws / 7, 400); // runs of one type happen as often as chance says
}

} // namespace
} // namespace falbrik::testing
