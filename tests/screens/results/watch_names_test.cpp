// A name in either table opens the watch window on the game that set its
// entry: a click or Tab to it and Enter. A row with no name opens nothing.
#include <QTest>

#include "results_fixture.h"

namespace falbrik {
namespace {

struct WatchNamesTest : ResultsFixture {
  ResultsScreen& Shown() {
    ScoreTables tables = ScoreTables::ResultsDesign();
    tables.score[0] = TableEntry(900, "ZED");
    tables.score[3] = TableEntry(400, "<i>ANN</i>");
    tables.lines[1] = TableEntry(40, "BOB");
    WriteFileTables(tables);
    ResultsScreen& scores = GameOver(0, 0);
    scores.ArtificialLoadTick();
    scores.window()->activateWindow();
    return scores;
  }
};

TEST_F(WatchNamesTest, AClickOnANameWatchesItsGameInItsTable) {
  ResultsScreen& scores = Shown();
  const struct {
    TableName name;
    std::string stored;
  } names[] = {{{KeptTable::Score, 0}, "ZED"}, {{KeptTable::Score, 3}, "<i>ANN</i>"}, {{KeptTable::Lines, 1}, "BOB"}};
  for (const auto& c : names) {
    watched.clear();
    QTest::mouseClick(&scores.window()->nameLabel(c.name), Qt::LeftButton);
    ASSERT_EQ(watched.size(), 1u) << c.stored;
    EXPECT_EQ(watched[0], std::pair(c.name.table, c.stored));
  }
  watched.clear();
  QTest::mouseClick(&scores.window()->nameLabel({KeptTable::Lines, 5}), Qt::LeftButton);
  EXPECT_TRUE(watched.empty()) << "a row with no name";
  EXPECT_EQ(playAgainCount, 0);
  EXPECT_EQ(endProgramCount, 0);
}

// Enter watches the name that has the focus and plays no new game; Enter
// on a button still does what it did.
TEST_F(WatchNamesTest, EnterOnTheFocusedNameWatchesIt) {
  ResultsScreen& scores = Shown();
  QLabel& name = scores.window()->nameLabel({KeptTable::Lines, 1});
  EXPECT_EQ(name.focusPolicy(), Qt::TabFocus);
  EXPECT_EQ(scores.window()->nameLabel({KeptTable::Lines, 5}).focusPolicy(), Qt::NoFocus);
  name.setFocus();
  ASSERT_EQ(scores.window()->FocusedName(), (TableName{KeptTable::Lines, 1}));
  EXPECT_TRUE(scores.KeyDown({kKeyEnter, 0}, ResultsButton::None));
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(watched[0], std::pair(KeptTable::Lines, std::string("BOB")));
  EXPECT_EQ(playAgainCount, 0);

  scores.window()->againButton().setFocus();
  EXPECT_TRUE(scores.KeyDown({kKeyEnter, 0}, ResultsButton::PlayAgain));
  EXPECT_EQ(watched.size(), 1u);
  EXPECT_EQ(playAgainCount, 1);
}

} // namespace
} // namespace falbrik
