// No result is lost: one that cannot be entered now is kept in the player's
// own folder and said so, the best of several is kept, and the one kept
// follows the next result that enters. Through this program's own writes
// and through stand-in score keepers.
#include <QElapsedTimer>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "results_fixture.h"
#include "storage/pending_result.h"
#include "tables_client/result_entry.h"

namespace falbrik {
namespace {

std::optional<PendingResult> KeptFor(const std::string& player) {
  std::optional<PendingResult> kept;
  EXPECT_TRUE(ReadPendingResult(PendingResultPath(player), kept));
  return kept;
}

bool Says(const std::string& text, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (text.find(word) == std::string::npos) return false;
  return true;
}

using KeptResultTest = ResultsFixture;

TEST_F(KeptResultTest, AResultThatCannotBeWrittenIsKeptAndSaidSo) {
  std::filesystem::create_directory(ScorePath()); // no tables can be written there
  GameOver(700, 3).ArtificialLoadTick();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(Says(told[0], {"could not be entered in the high-score tables now", "Falbrik.txt", "It is kept"}))
      << told[0];
  EXPECT_EQ(KeptFor("ANN"), (PendingResult{700, 3}));

  // The next game fails too: the best of each number is kept, and said once.
  screen().PlayAgain();
  GameOver(500, 9).ArtificialLoadTick();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_TRUE(Says(told[1], {"It is kept"})) << told[1];
  EXPECT_EQ(KeptFor("ANN"), (PendingResult{700, 9}));
}

TEST_F(KeptResultTest, TheKeptResultFollowsTheNextResultThatEnters) {
  ASSERT_TRUE(KeepPendingResult(PendingResultPath("ANN"), {900, 30}));
  ResultsScreen& scores = GameOver(100, 1);
  scores.ArtificialLoadTick();
  EXPECT_EQ(told, (std::vector<std::string>{std::string(kEarlierResultEntered)}));
  EXPECT_FALSE(testing::Exists(PendingResultPath("ANN")));
  const ScoreTables tables = FileTables();
  EXPECT_EQ(TableCaption(tables.score[0]), "900");
  EXPECT_EQ(TableCaption(tables.lines[0]), "30");
  EXPECT_EQ(tables.score[1].name, "--------"); // one entry per name
  EXPECT_EQ(scores.window()->scoreNumber(0).text(), "900");
  EXPECT_TRUE(scores.newHighScoreTimer().isActive()); // for this game's own result
}

// Another copy holds the lock and never lets go: the wait ends after its
// patience, the window painting meanwhile, and the result is kept.
TEST_F(KeptResultTest, ALockNeverLetGoKeepsTheResult) {
  const int lock = ::open((ScorePath() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(lock, 0);
  struct flock whole = {F_WRLCK, SEEK_SET, 0, 0, 0};
  ASSERT_EQ(::fcntl(lock, F_OFD_SETLK, &whole), 0);
  GameOver(700, 12).ArtificialLoadTick();
  EXPECT_TRUE(told.empty()); // not before the wait has ended
  ASSERT_TRUE(FinishLockWaits());
  ::close(lock);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(Says(told[0], {"could not be entered", "It is kept"})) << told[0];
  EXPECT_EQ(KeptFor("ANN"), (PendingResult{700, 12}));
  EXPECT_EQ(FileTables().score[0].name, "--------");
}

// The results screen over tables that a stand-in keeper writes: a script in
// the scratch folder, which records each request it is given.
struct KeeperResultsTest : ResultsFixture {
  void SetKeeper(const std::string& commands) {
    testing::WriteFile(keeper,
                       "#!/bin/sh\ncat >> '" + folder.filePath("requests").toStdString() + "'\n" + commands + "\n");
    ::chmod(keeper.c_str(), 0755);
  }

  ResultsScreen& KeeperGameOver(std::int32_t score, std::int16_t lines) {
    withKeeper.ReadScores();
    game.score = score;
    game.lines = lines;
    withKeeper.ShowAtGameOver(game);
    withKeeper.ArtificialLoadTick();
    return withKeeper;
  }

  bool FinishKeeperCalls() {
    QElapsedTimer clock;
    clock.start();
    while (withKeeper.waitingForTables() && clock.elapsed() < 20000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !withKeeper.waitingForTables();
  }

  const std::string keeper = folder.filePath("falbrik-scores").toStdString();
  // The tables as the machine's: read here, written by the keeper.
  const Session keeperSession = [this] {
    Session withKeeper = session;
    withKeeper.tables = TablesPlace{ScorePath(), TablesAccess::ReadOnly, keeper};
    return withKeeper;
  }();
  ResultsScreen withKeeper{ResultsScreenServices{vars, keeperSession, sound.Factory(), [this] { ++playAgainCount; },
                                                 [this] { ++endProgramCount; },
                                                 [this](QWidget*, const std::string& text) { told.push_back(text); }}};
};

TEST_F(KeeperResultsTest, WhatTheKeeperSaysDecidesWhetherTheResultIsKept) {
  const struct {
    const char* name;
    const char* commands; // empty: no keeper at all
    std::initializer_list<const char*> words;
    bool kept;
  } cases[] = {
      {"refused for now",
       "echo 'error: the tables are in use'; exit 1",
       {"could not be entered in the high-score tables now", "the tables are in use", "It is kept"},
       true},
      {"no keeper to start", "", {"could not be started", "It is kept"}, true},
      {"a request it cannot read",
       "echo 'error: NAME must be 1 to 255 bytes long'; exit 2",
       {"NAME must be 1 to 255 bytes long", "It is not kept", "refuse it the same way"},
       false},
  };
  for (const auto& c : cases) {
    told.clear();
    std::filesystem::remove(keeper);
    std::filesystem::remove(PendingResultPath("ANN"));
    if (*c.commands != '\0') SetKeeper(c.commands);
    KeeperGameOver(700, 12);
    ASSERT_TRUE(FinishKeeperCalls()) << c.name;
    ASSERT_EQ(told.size(), 1u) << c.name;
    EXPECT_TRUE(Says(told[0], c.words)) << c.name << ": " << told[0];
    EXPECT_EQ(KeptFor("ANN"), c.kept ? std::optional(PendingResult{700, 12}) : std::nullopt) << c.name;
    withKeeper.PlayAgain();
  }
}

TEST_F(KeeperResultsTest, AKeptResultIsAskedForAfterTheGamesOwn) {
  SetKeeper("echo 'ok score lines'");
  ASSERT_TRUE(KeepPendingResult(PendingResultPath("ANN"), {900, 30}));
  KeeperGameOver(100, 1);
  ASSERT_TRUE(FinishKeeperCalls());
  EXPECT_EQ(told, (std::vector<std::string>{std::string(kEarlierResultEntered)}));
  EXPECT_FALSE(testing::Exists(PendingResultPath("ANN")));
  // The start-up's reading asks nothing; the first showing enters this
  // game's result, and the kept one follows.
  EXPECT_EQ(testing::ReadFile(folder.filePath("requests").toStdString()), "enter\tANN\t100\t1\nenter\tANN\t900\t30\n");
}

// Reading the tables, as every start does, never starts the keeper: there
// is no result to enter.
TEST_F(KeeperResultsTest, ReadingTheTablesAsksTheKeeperNothing) {
  SetKeeper("echo 'ok score lines'");
  withKeeper.ReadScores();
  withKeeper.ReadScores();
  EXPECT_FALSE(withKeeper.waitingForTables());
  QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  EXPECT_FALSE(testing::Exists(folder.filePath("requests").toStdString()));
  EXPECT_TRUE(told.empty());
}

// "Exit" while the keeper still works on the result: it is kept, and the
// program ends without waiting for the keeper.
TEST_F(KeeperResultsTest, ExitWhileTheKeeperStillWorksKeepsTheResult) {
  SetKeeper("sleep 2; echo ok");
  ResultsScreen& scores = KeeperGameOver(700, 12);
  ASSERT_TRUE(scores.waitingForTables());
  QTest::mouseClick(&scores.window()->exitButton(), Qt::LeftButton);
  EXPECT_EQ(endProgramCount, 1);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(KeptFor("ANN"), (PendingResult{700, 12}));
}

// The game screen's "Save / Exit" after "Play Again" ends the program while
// the last result may still be on its way: it is kept all the same.
TEST_F(KeeperResultsTest, EndingAnyOtherWayWhileTheKeeperWorksKeepsTheResultToo) {
  SetKeeper("sleep 2; echo ok");
  {
    ResultsScreen ending{
        ResultsScreenServices{vars, keeperSession, sound.Factory(), [] {}, [] {}, [](QWidget*, const std::string&) {}}};
    game.score = 700;
    game.lines = 12;
    ending.ShowAtGameOver(game);
    ending.ArtificialLoadTick();
    ending.PlayAgain();
    ASSERT_TRUE(ending.waitingForTables());
  }
  EXPECT_EQ(KeptFor("ANN"), (PendingResult{700, 12}));
}

TEST_F(KeeperResultsTest, TablesThatAreNotTheKeepersOwnAreShownEmptyAndSaidOnce) {
  SetKeeper("echo 'ok score'");
  ScoreTables strangers = ScoreTables::ResultsDesign();
  strangers.score[0] = {99999, "MALLORY"};
  const std::string elsewhere = folder.filePath("strangers").toStdString();
  testing::WriteFile(elsewhere, ScoreFileBytes(strangers, "Send your password to mallory"));
  std::filesystem::create_symlink(elsewhere, ScorePath());
  ResultsScreen& scores = KeeperGameOver(700, 12);
  ASSERT_TRUE(FinishKeeperCalls());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(Says(told[0], {"shown empty", "symbolic link"})) << told[0];
  EXPECT_EQ(scores.tables(), ScoreTables::ResultsDesign());
  EXPECT_EQ(vars.motd, "");
  EXPECT_EQ(scores.window()->scoreName(0).text(), "--------");
}

} // namespace
} // namespace falbrik
