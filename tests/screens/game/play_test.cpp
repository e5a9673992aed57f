// A game played with real key events until a row clears.
#include <QApplication>

#include "engine/pieces.h"
#include "game_fixture.h"

namespace falbrik {
namespace {

using PlayTest = GameFixture;

// Fills row 1 except under the lowest cells of the falling piece, so that
// dropping it straight down completes the row.
void FillRowOneAroundThePiece(GameState& game) {
  int lowest = 0;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j)
      if (game.piece.cells(i, j)) lowest = std::max(lowest, j);
  for (int x = 1; x <= kColumns; ++x) {
    const int i = x - game.piece.at.column + 1;
    if (i >= 1 && i <= 4 && game.piece.cells(i, lowest)) continue;
    game.board.Settle(x, 1);
    game.board.Paint(x, 1, Rgb(90, 90, 90));
  }
}

// A gravity tick gives the keyboard focus back to the game window while it
// is the active window, and never takes it from another window.
TEST_F(PlayTest, ATickGivesTheFocusBackOnlyWhileTheWindowIsActive) {
  Open();
  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  window().clearFocus();
  ASSERT_FALSE(window().hasFocus());
  Tick();
  EXPECT_TRUE(window().hasFocus());

  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  Tick();
  EXPECT_TRUE(other.isActiveWindow());
  EXPECT_NE(QApplication::focusWidget(), &window());
}

TEST_F(PlayTest, DroppingAPieceIntoTheGapClearsTheRow) {
  Open();
  Tick(); // brings the first piece in
  FillRowOneAroundThePiece(game());
  const Colour colour = game().piece.colour;
  int presses = 0;
  while (game().linesCleared == 0 && presses < 40) {
    Key(Qt::Key_Down);
    ++presses;
  }
  ASSERT_EQ(game().linesCleared, 1);
  EXPECT_EQ(Label("lblLines").text(), "1");
  EXPECT_EQ(Label("lblLevel").text(), "1");
  EXPECT_EQ(Label("Label3").text().toStdString(), std::to_string(game().score));
  EXPECT_EQ(game().score, 150 + 10 * presses);
  // Row 1 now holds what was above it: only the piece's own upper cells.
  for (int x = 1; x <= kColumns; ++x) {
    const Colour fill = game().board.squares().fill(coor(x, 1));
    EXPECT_TRUE(fill == kWhite || fill == colour) << x;
    EXPECT_EQ(game().board.occupied(x, 1), fill != kWhite) << x;
  }
  // The field has drawn every change.
  EXPECT_TRUE(game().board.squares().PendingChanges().empty());
}

TEST_F(PlayTest, ArrowKeysMoveAndTurnThePiece) {
  Open();
  Tick();
  const int column = game().piece.at.column;
  Key(Qt::Key_Left);
  EXPECT_EQ(game().piece.at.column, column - 1);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_EQ(game().piece.at.column, column + 1);
  const int type = game().piece.type;
  Key(Qt::Key_Up);
  EXPECT_EQ(game().piece.orientation, type == 1 ? 1 : 2);
}

} // namespace
} // namespace falbrik
