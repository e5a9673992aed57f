// What the results screen enters is what the shared file keeps: a result
// that cannot be stored is told and never celebrated, and a name the file
// changes still finds its own entry.
#include <QLabel>

#include <algorithm>
#include <filesystem>

#include "results_fixture.h"
#include "storage/record_writer.h"

namespace falbrik {
namespace {

using StoredResultTest = ResultsFixture;

TEST_F(StoredResultTest, AResultThatCannotBeWrittenIsToldAndDoesNotBlink) {
  std::filesystem::create_directory(ScorePath()); // no file can be written there
  ResultsScreen& scores = GameOver(700, 12);
  scores.ArtificialLoadTick();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("could not be entered"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("Falbrik.txt"), std::string::npos) << told[0];
  EXPECT_EQ(scores.resultFailure().empty(), false);
  EXPECT_FALSE(scores.newHighScoreTimer().isActive());
  EXPECT_FALSE(scores.newHighLinesTimer().isActive());
  EXPECT_EQ(scores.window()->scoreName(0).text(), "--------"); // not shown as entered
  EXPECT_EQ(scores.window()->linesName(0).text(), "--------");
}

TEST_F(StoredResultTest, AStoredResultIsNotToldAbout) {
  ResultsScreen& scores = GameOver(700, 12);
  scores.ArtificialLoadTick();
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(scores.resultFailure().empty());
}

// Found in use: the file stores `"` as `'` and a character outside its code
// page as `?`, and each better result of such a player used to add a row.
TEST_F(StoredResultTest, ANameTheFileChangesKeepsOneEntryPerTable) {
  for (const std::string name : {"O\"NEIL", "\u041f\u0415\u0422\u042f"}) {
    std::filesystem::remove(ScorePath());
    vars.playerName = name;
    for (int game = 1; game <= 3; ++game) {
      GameOver(100 * game, static_cast<std::int16_t>(game)).ArtificialLoadTick();
      screen().PlayAgain();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const ScoreTables tables = FileTables();
    const std::string stored = RecordText(name);
    const auto entries = [&stored](const RankedTable& table) {
      return std::count_if(table.begin(), table.end(), [&stored](const TableEntry& row) { return row.name == stored; });
    };
    EXPECT_EQ(entries(tables.score), 1) << name;
    EXPECT_EQ(entries(tables.lines), 1) << name;
    EXPECT_EQ(TableCaption(tables.score[0]), "300") << name;
    EXPECT_EQ(TableCaption(tables.lines[0]), "3") << name;
  }
}

} // namespace
} // namespace falbrik
