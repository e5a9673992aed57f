// A result kept from an earlier game enters at the start, after the message
// of the day, and the player hears what became of it; it stays kept until
// it has entered.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <QTemporaryDir>

#include <filesystem>

#include "storage/app_folder.h"
#include "storage/pending_result.h"
#include "tables_client/result_entry.h"
#include "title_fixture.h"

namespace falbrik::testing {
namespace {

std::vector<std::string> Texts(const ScriptedDialogs& dialogs) {
  std::vector<std::string> texts;
  for (const AskedDialog& asked : dialogs.asked()) texts.push_back(asked.text);
  return texts;
}

TEST_F(TitleTest, AResultKeptFromAnEarlierGameEntersAtTheStartAndIsSaid) {
  WriteHomeFile("Falbrik.txt", ScoreFileBytes(ScoreTables::ResultsDesign(), "Servers down at noon"));
  ASSERT_TRUE(KeepPendingResult(HomeFile("JSMITH.fpend"), {700, 12}));
  ShowTitle();
  EXPECT_THAT(Texts(dialogs_), ::testing::ElementsAre("Servers down at noon", kEarlierResultEntered));
  EXPECT_EQ(dialogs_.asked()[1].title, "Falbrik");
  EXPECT_EQ(ReadHomeFile("JSMITH.fpend"), "<missing>");
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(ReadHomeFile("Falbrik.txt"), tables, motd);
  EXPECT_EQ(TableCaption(tables.score[0]), "700");
  EXPECT_EQ(tables.score[0].name, "JSMITH");
  EXPECT_EQ(TableCaption(tables.lines[0]), "12");
  EXPECT_EQ(motd, "Servers down at noon");

  // Entered, it is gone: the next start says nothing of it.
  Screen().Press(TitleButton::Start);
  FlushDeletes();
  ShowTitle();
  EXPECT_EQ(dialogs_.asked().size(), 3u); // the message of the day alone
}

TEST_F(TitleTest, AKeptResultThatStillCannotEnterStaysAndIsSaidOnce) {
  std::filesystem::create_directory(HomeFile("Falbrik.txt")); // no tables can be written there
  ASSERT_TRUE(KeepPendingResult(HomeFile("JSMITH.fpend"), {700, 12}));
  const std::string kept = ReadHomeFile("JSMITH.fpend");
  ShowTitle();
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_THAT(dialogs_.asked()[0].text,
              ::testing::AllOf(::testing::HasSubstr("from an earlier game could not be entered"),
                               ::testing::HasSubstr("Falbrik.txt"), ::testing::HasSubstr("stays kept")));
  EXPECT_EQ(ReadHomeFile("JSMITH.fpend"), kept);
}

TEST_F(TitleTest, AKeptResultFileThatHoldsNoResultIsSaidAndLeftAlone) {
  WriteHomeFile("JSMITH.fpend", "700 12\n");
  ShowTitle();
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_THAT(dialogs_.asked()[0].text, ::testing::HasSubstr("could not be read"));
  EXPECT_EQ(ReadHomeFile("JSMITH.fpend"), "700 12\n");
  EXPECT_EQ(ReadHomeFile("Falbrik.txt"), "");
}

// The tables in a folder the group shares, and the player's own folder open
// to the group too: the player hears once why no file of theirs can be
// kept, and nothing of a kept result, which could not have been kept.
TEST_F(TitleTest, NoWordOfAKeptResultWhereNoFileOfThePlayersCanBeKept) {
  ::chmod(home_.path().toUtf8().constData(), 02775);
  QTemporaryDir dataHome;
  const std::string own = dataHome.path().toStdString() + "/falbrik";
  std::filesystem::create_directory(own);
  ::chmod(own.c_str(), 0775);
  environment_.Set("XDG_DATA_HOME", dataHome.path().toUtf8().constData());
  ShowTitle();
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_THAT(dialogs_.asked()[0].text, ::testing::HasSubstr("cannot be kept"));
}

} // namespace
} // namespace falbrik::testing
