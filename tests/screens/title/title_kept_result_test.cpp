// A result kept from an earlier game enters at the start, after the message
// of the day, and the player hears what became of it; it stays kept until
// it has entered.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <QTemporaryDir>

#include <filesystem>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "headless/record_play.h"
#include "storage/app_folder.h"
#include "storage/pending_record.h"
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

// The machine's tables, written by a stand-in keeper in the home folder that
// records each request it is given.
struct KeeperTitleTest : TitleTest {
  void UseKeeper(const std::string& commands) {
    const std::string keeper = HomeFile("falbrik-scores");
    WriteHomeFile("falbrik-scores", "#!/bin/sh\ncat >> '" + HomeFile("requests") + "'\n" + commands + "\n");
    ::chmod(keeper.c_str(), 0755);
    Screen();
    session_.tables = TablesPlace{HomeFile("Falbrik.txt"), TablesAccess::ReadOnly, keeper};
  }
  // Shows the title and waits for what the keeper's answer has to say: the
  // box it brings, or nothing.
  std::optional<std::string> ShowTitleAndWaitForTheKeeper() {
    const std::size_t before = dialogs_.asked().size();
    ShowTitle();
    QElapsedTimer clock;
    clock.start();
    while (dialogs_.asked().size() == before && clock.elapsed() < 20000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (dialogs_.asked().size() != before + 1) return std::nullopt;
    return dialogs_.asked().back().text;
  }

  static GameRecord Earlier() {
    GameRecord record;
    RecordPart part;
    part.seed = 61;
    part.runs = {{GameEvent::Tick, 40}, {GameEvent::End, 1}};
    record.parts.push_back(part);
    return record;
  }
};

TEST_F(KeeperTitleTest, ARecordKeptFromAnEarlierGameIsProvedAtTheStartAndKeptOnlyWhileItMayYetEnter) {
  const struct {
    const char* name;
    const char* commands;
    std::vector<std::string> words;
    bool stays;
  } cases[] = {
      {"entered", "echo 'ok score'", {kEarlierResultEntered.data()}, false},
      {"refused for now",
       "echo 'error: the tables are in use'; exit 1",
       {"could not be entered in the high-score tables yet", "the tables are in use", "stays kept"},
       true},
      {"not confirmed",
       "echo 'error: a seed of this game was not dealt to this account'; exit 3",
       {"This game could not be confirmed: a seed of this game was not dealt to this account.", "no longer kept"},
       false},
      {"a request it cannot read",
       "echo 'error: NAME must be 1 to 255 bytes long'; exit 2",
       {"NAME must be 1 to 255 bytes long", "no longer kept"},
       false},
  };
  const std::string kept = HomeFile("JSMITH.fpend.frec");
  for (const auto& c : cases) {
    std::filesystem::remove(HomeFile("requests"));
    ASSERT_TRUE(KeepPendingRecord(kept, Earlier(), {700, 12}, ScoreOfRecord)) << c.name;
    UseKeeper(c.commands);
    const std::optional<std::string> told = ShowTitleAndWaitForTheKeeper();
    ASSERT_TRUE(told) << c.name;
    for (const std::string& words : c.words) EXPECT_THAT(*told, ::testing::HasSubstr(words)) << c.name;
    EXPECT_EQ(ReadHomeFile("JSMITH.fpend.frec") != "<missing>", c.stays) << c.name;
    EXPECT_EQ(ReadHomeFile("requests"), "prove\tJSMITH\n" + GameRecordBytes(Earlier())) << c.name;
    Screen().Press(TitleButton::Start);
    FlushDeletes();
  }
}

// The keeper takes only records: numbers kept by this program for tables of
// its own are left for them, and the keeper is asked nothing.
TEST_F(KeeperTitleTest, NumbersKeptForOtherTablesAreLeftAlone) {
  ASSERT_TRUE(KeepPendingResult(HomeFile("JSMITH.fpend"), {700, 12}));
  UseKeeper("echo 'ok score'");
  ShowTitle();
  QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  EXPECT_TRUE(dialogs_.asked().empty());
  EXPECT_EQ(ReadHomeFile("requests"), "<missing>");
  EXPECT_EQ(ReadHomeFile("JSMITH.fpend"), PendingResultBytes({700, 12}));
}

TEST_F(TitleTest, TheFirstGamesSeedIsAskedForAsTheTitleShows) {
  ShowTitle();
  EXPECT_EQ(seedAsks_, 1);
  Screen().Press(TitleButton::Start);
  FlushDeletes();
  ShowTitle();
  EXPECT_EQ(seedAsks_, 2);
}

} // namespace
} // namespace falbrik::testing
