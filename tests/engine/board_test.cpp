// Board coordinates, the new game, StyleCells and ErrorTrap.
#include "engine_fixture.h"

namespace falbrik::testing {
namespace {

// Squares are numbered row by row from the bottom, both coordinates starting at 1: (10, 23) is 22
// full rows of ten plus 9, so 229, and the last one, (10, 25), is 249.
TEST(Coor, MapsCellsToSquareIndices) {
  struct Case {
    int column, row, index;
  };
  for (const Case& c : {Case{1, 1, 0}, {10, 1, 9}, {1, 2, 10}, {1, 25, 240}, {10, 25, 249}, {10, 23, 229}})
    EXPECT_EQ(coor(c.column, c.row), c.index) << c.column << "," << c.row;
}

using NewGame = EngineFixture;

// Type 0 means that no piece is falling yet. The piece waits at row 26, one above the top row, and
// the first tick brings it in at row 25.
TEST_F(NewGame, StartsEmptyWithTheNextPieceInThePreview) {
  for (int k = 0; k < kBoardSquares; ++k) {
    EXPECT_EQ(state.board.squares().at(k), (Square{kWhite, kWhite, true, true})) << k;
  }
  for (int column = 1; column <= kColumns; ++column)
    for (int row = 1; row <= kRows; ++row) EXPECT_FALSE(state.board.occupied(column, row));
  EXPECT_EQ(state.piece.type, 0);
  EXPECT_EQ(state.piece.at.row, 26);
  EXPECT_EQ(state.piece.at.column, 4);
  EXPECT_EQ(state.piece.orientation, 1);
  EXPECT_EQ(LevelText(state.level), "0");
  EXPECT_EQ(ShownScoreText(state), "0000000"); // the design text until the first tick
  EXPECT_EQ(state.level, 0);

  const int next = state.next.type;
  ASSERT_GE(next, 1);
  ASSERT_LE(next, 7);
  // Each square is either grey or in the next piece's colour, so a count of exactly four proves
  // that the whole piece is drawn and nothing else.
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
  // Read before the tick, because the entry turns the next piece into the falling one and draws a
  // new next piece.
  const int first = state.next.type;
  engine.Tick();
  EXPECT_EQ(ShownScoreText(state), "0");
  EXPECT_EQ(LevelText(state.level), "1");
  EXPECT_EQ(state.level, 1);
  EXPECT_EQ(state.tickPeriod, std::chrono::milliseconds(480));
  EXPECT_EQ(state.piece.type, first);
  EXPECT_EQ(state.piece.at.row, 25);
  for (auto [column, row] : PieceCellsOnBoard()) {
    EXPECT_GE(row, 23);
    EXPECT_EQ(Fill(column, row), PieceColour(first));
  }
}

TEST_F(NewGame, ResetClearsWhatTheLastGameLeft) {
  // Row 2 is full and row 1 has every other cell settled, with (1, 1) both settled and coloured.
  // The checks below therefore cover the occupied cells and the colours separately.
  Settle(1, {"##########", "#.#.#.#.#."});
  state.score = 999;
  state.linesCleared = 40;
  EngineSetup::ResetGame(engine);
  EXPECT_EQ(state.score, 0);
  EXPECT_EQ(state.linesCleared, 0);
  EXPECT_EQ(state.linesMark, 0);
  EXPECT_EQ(Row(1), "..........");
  EXPECT_EQ(Fill(1, 1), kWhite);
}

using ErrorTrapTest = EngineFixture;

// A settled cell is freed when its square is white. Colour on a free cell does not settle it, so
// the trap works in one direction only.
TEST_F(ErrorTrapTest, FreesWhiteSquaresAndChangesNoColour) {
  Settle(1, {"##"});
  state.board.Paint(1, 1, kWhite);   // settled but white: freed
  state.board.Paint(5, 5, kSettled); // coloured but free: stays free
  // Empties the record of the changes made above, so the last check sees only what ErrorTrap
  // itself repaints.
  state.board.TakeSquareChanges();
  EngineSetup::ErrorTrap(engine);
  EXPECT_EQ(Row(1), ".#........");
  EXPECT_FALSE(state.board.occupied(5, 5));
  EXPECT_EQ(Fill(5, 5), kSettled);
  EXPECT_TRUE(state.board.TakeSquareChanges().empty());
}

// Only the fill decides. With every square hidden, the coloured cell must survive the first pass
// and the same cell, painted white, must be freed by the second.
TEST_F(ErrorTrapTest, TreatsHiddenSquaresLikeVisibleOnes) {
  Settle(1, {"#"});
  for (int k = 0; k < kBoardSquares; ++k) state.board.SetVisible(k, false);
  EngineSetup::ErrorTrap(engine);
  EXPECT_TRUE(state.board.occupied(1, 1));
  state.board.Paint(1, 1, kWhite);
  EngineSetup::ErrorTrap(engine);
  EXPECT_FALSE(state.board.occupied(1, 1));
}

// Borders, solidity and visibility go back to the design while the fill stays, so settled cells
// keep their colours when the squares are restyled.
TEST_F(ErrorTrapTest, StyleCellsKeepsFillColours) {
  state.board.SetFill(7, kSettled);
  state.board.SetBorder(7, 0);
  state.board.SetSolid(7, false);
  state.previewSquares.SetBorder(3, 0);
  EngineSetup::StyleCells(engine);
  EXPECT_EQ(state.board.squares().at(7), (Square{kSettled, kWhite, true, true}));
  EXPECT_EQ(state.previewSquares.at(3).border, kPreviewGrey);
}

// The board's record of white squares follows every fill, row removals
// included, so that ErrorTrap and the entry test read what the squares show.
TEST(Board, FreesAndBlocksByTheSquaresColoursWhereverTheyCameFrom) {
  Board board;
  EXPECT_FALSE(board.EntryBlocked());
  // Settles the whole of row 1 without painting it. RowFull goes by settled cells, so the row
  // counts as full below although only (4, 1) has a colour.
  for (int column = 1; column <= kColumns; ++column) board.Settle(column, 1);
  board.Settle(3, 2);
  board.Paint(3, 2, kSettled);
  board.Paint(4, 1, kSettled);
  board.Paint(10, 24, kSettled); // coloured over a free cell: blocks the entry
  EXPECT_TRUE(board.RowFull(1));
  EXPECT_TRUE(board.EntryBlocked());
  // Each cell takes over both the state and the colour of the one above: (3, 2) lands on (3, 1),
  // while (4, 1) loses its colour to the free white cell from row 2.
  board.RemoveRow(1); // row 2 comes down with its colour, row 25 stays
  EXPECT_TRUE(board.occupied(3, 1));
  EXPECT_FALSE(board.occupied(4, 1));
  EXPECT_EQ(board.colour(3, 1), kSettled);
  EXPECT_EQ(board.colour(4, 1), kWhite);
  EXPECT_EQ(board.colour(10, 23), kSettled); // moved down to the entry's own cell
  EXPECT_TRUE(board.EntryBlocked());
  board.Paint(10, 23, kWhite);
  EXPECT_FALSE(board.EntryBlocked());
  board.Settle(5, 5); // white: ErrorTrap frees it
  board.Settle(0, 5); // off the board: nothing
  board.Paint(11, 5, kSettled);
  board.FreeWhiteCells();
  EXPECT_TRUE(board.occupied(3, 1));
  EXPECT_FALSE(board.occupied(5, 5));
  EXPECT_FALSE(board.occupied(0, 5));
  // These squares have the indices 229, 230 and 249: the first that blocks an entry, the start of
  // row 24 and the last of the board. They are filled by index, not through Paint, to show that
  // the record of white squares follows that path too.
  for (const auto& [column, row] : {std::pair{10, 23}, {1, 24}, {10, 25}}) {
    Board entry;
    entry.SetFill(coor(column, row), kSettled);
    EXPECT_TRUE(entry.EntryBlocked()) << column << "," << row;
    entry.ResetSquaresToDesign();
    EXPECT_FALSE(entry.EntryBlocked()) << column << "," << row;
  }
}

TEST(SquareGrid, RecordsEachChangedSquareOnceAndOnlyRealChanges) {
  SquareGrid grid(kBoardSquares, kWhite, kWhite);
  // Drops whatever the new grid has already recorded, so that only the changes below are counted.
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

// A square is reported when it differs from what it was at the last TakeChanges, not because it
// was written to: 3 and 4 return to their old look, and 5 does not. ResetToDesign is the exception
// and reports every square, even those that already match the design.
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
