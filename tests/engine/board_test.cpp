// Board coordinates, the new game, StyleCells and ErrorTrap.
#include "engine_fixture.h"

namespace falbrik::testing {
namespace {

TEST(Coor, MapsCellsToSquareIndices) {
  struct Case {
    int column, row, index;
  };
  for (const Case& c : {Case{1, 1, 0}, {10, 1, 9}, {1, 2, 10}, {1, 25, 240}, {10, 25, 249}, {10, 23, 229}})
    EXPECT_EQ(coor(c.column, c.row), c.index) << c.column << "," << c.row;
}

using NewGame = EngineFixture;

TEST_F(NewGame, StartsEmptyWithTheNextPieceInThePreview) {
  for (int k = 0; k < kBoardSquares; ++k) {
    EXPECT_EQ(state.boardSquares.at(k), (Square{kWhite, kWhite, true, true})) << k;
  }
  for (int column = 1; column <= kColumns; ++column)
    for (int row = 1; row <= kRows; ++row) EXPECT_FALSE(state.board[column][row]);
  EXPECT_EQ(state.pieceType, 0);
  EXPECT_EQ(state.pieceRow, 26);
  EXPECT_EQ(state.pieceCol, 4);
  EXPECT_EQ(state.rotation, 1);
  EXPECT_EQ(state.labels.level, "0");
  EXPECT_EQ(state.labels.score, "0000000"); // the design text until the first tick
  EXPECT_EQ(state.level, 0);

  const int next = state.nextType;
  ASSERT_GE(next, 1);
  ASSERT_LE(next, 7);
  int coloured = 0;
  for (int k = 0; k < kPreviewSquares; ++k) {
    const Colour fill = state.previewSquares.fill(k);
    EXPECT_TRUE(fill == kPreviewGrey || fill == PieceColour(next)) << k;
    coloured += fill == PieceColour(next);
    EXPECT_EQ(state.previewSquares.at(k).border, kPreviewGrey);
  }
  EXPECT_EQ(coloured, 4);
}

TEST_F(NewGame, FirstTickScoresZeroSetsLevelOneAndDrawsThePiece) {
  const int first = state.nextType;
  engine.GameTick();
  EXPECT_EQ(state.labels.score, "0");
  EXPECT_EQ(state.labels.level, "1");
  EXPECT_EQ(state.level, 1);
  EXPECT_EQ(state.tickPeriod, std::chrono::milliseconds(480));
  EXPECT_EQ(state.pieceType, first);
  EXPECT_EQ(state.pieceRow, 25);
  for (auto [column, row] : PieceCellsOnBoard()) {
    EXPECT_GE(row, 23);
    EXPECT_EQ(Fill(column, row), PieceColour(first));
  }
}

TEST_F(NewGame, ResetClearsWhatTheLastGameLeft) {
  Settle(1, {"##########", "#.#.#.#.#."});
  state.score = 999;
  state.linesCleared = 40;
  engine.ResetGame();
  EXPECT_EQ(state.score, 0);
  EXPECT_EQ(state.linesCleared, 0);
  EXPECT_EQ(state.linesMark, 0);
  EXPECT_EQ(Row(1), "..........");
  EXPECT_EQ(Fill(1, 1), kWhite);
}

using ErrorTrapTest = EngineFixture;

TEST_F(ErrorTrapTest, FreesWhiteSquaresAndChangesNoColour) {
  Settle(1, {"##"});
  state.boardSquares.SetFill(coor(1, 1), kWhite);   // settled but white: freed
  state.boardSquares.SetFill(coor(5, 5), kSettled); // coloured but free: stays free
  state.boardSquares.TakeChanges();
  engine.ErrorTrap();
  EXPECT_EQ(Row(1), ".#........");
  EXPECT_FALSE(state.board[5][5]);
  EXPECT_EQ(Fill(5, 5), kSettled);
  EXPECT_TRUE(state.boardSquares.TakeChanges().empty());
}

TEST_F(ErrorTrapTest, TreatsHiddenSquaresLikeVisibleOnes) {
  Settle(1, {"#"});
  for (int k = 0; k < kBoardSquares; ++k) state.boardSquares.SetVisible(k, false);
  engine.ErrorTrap();
  EXPECT_TRUE(state.board[1][1]);
  state.boardSquares.SetFill(coor(1, 1), kWhite);
  engine.ErrorTrap();
  EXPECT_FALSE(state.board[1][1]);
}

TEST_F(ErrorTrapTest, StyleCellsKeepsFillColours) {
  state.boardSquares.SetFill(7, kSettled);
  state.boardSquares.SetBorder(7, 0);
  state.boardSquares.SetSolid(7, false);
  state.previewSquares.SetBorder(3, 0);
  engine.StyleCells();
  EXPECT_EQ(state.boardSquares.at(7), (Square{kSettled, kWhite, true, true}));
  EXPECT_EQ(state.previewSquares.at(3).border, kPreviewGrey);
}

TEST(SquareGrid, RecordsEachChangedSquareOnceAndOnlyRealChanges) {
  SquareGrid grid(kBoardSquares, kWhite, kWhite);
  grid.TakeChanges();
  grid.SetFill(5, 255);
  grid.SetFill(5, 46080);
  grid.SetFill(6, kWhite); // no change
  grid.SetVisible(9, false);
  auto changes = grid.TakeChanges();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0], 5);
  EXPECT_EQ(changes[1], 9);
  EXPECT_TRUE(grid.TakeChanges().empty());
}

TEST(SquareGrid, ASquarePaintedOverAndBackIsNotRepainted) {
  SquareGrid grid(kBoardSquares, kWhite, kWhite);
  grid.TakeChanges();
  grid.SetFill(3, 255);
  grid.SetFill(3, kWhite); // as a drop that finds the piece resting does
  grid.SetVisible(4, false);
  grid.SetVisible(4, true);
  grid.SetFill(5, 255);
  auto changes = grid.TakeChanges();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], 5);
  grid.ResetToDesign(); // a fresh view draws everything
  EXPECT_EQ(grid.TakeChanges().size(), static_cast<std::size_t>(kBoardSquares));
}

} // namespace
} // namespace falbrik::testing
