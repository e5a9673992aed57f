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
#include "headless/record_play.h"
#include "storage/pending_record.h"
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
    withKeeper.ShowAtGameOver(game, proof);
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

// Where the keeper writes the tables, what is kept is the game's record.
std::optional<GameRecord> KeptRecordFor(const std::string& player) {
  std::optional<GameRecord> kept;
  EXPECT_TRUE(ReadPendingRecord(PendingRecordPath(player), kept));
  return kept;
}

// Each case follows the one before's "Play Again", so that its game over
// finds the screen closed and enters the result twice over, as the load and
// as the first-show step: the keeper is asked once all the same.
TEST_F(KeeperResultsTest, WhatTheKeeperSaysDecidesWhatIsToldAndWhetherTheRecordIsKept) {
  const struct {
    const char* name;
    const char* commands; // empty: no keeper at all
    std::string unprovable;
    std::vector<std::string> told; // each box's words, all of them in it
    bool kept;
    EnteredTables blinks;
    int proofs; // requests the keeper was given
  } cases[] = {
      {"both tables entered", "echo 'ok score lines'", "", {}, false, {true, true}, 1},
      {"the lines entered", "echo 'ok lines'", "", {}, false, {false, true}, 1},
      {"nothing entered", "echo ok", "", {}, false, {}, 1},
      {"refused for now",
       "echo 'error: the tables are in use'; exit 1",
       "",
       {"could not be entered in the high-score tables now.\r\n\r\nThe score keeper: the tables are in use",
        "It is kept"},
       true,
       {},
       1},
      {"no answer", "exit 0", "", {"no answer", "It is kept"}, true, {}, 1},
      {"no keeper to start", "", "", {"could not be started", "It is kept"}, true, {}, 0},
      {"a request it cannot read",
       "echo 'error: NAME must be 1 to 255 bytes long'; exit 2",
       "",
       {"NAME must be 1 to 255 bytes long", "It is not kept", "refuse it the same way"},
       false,
       {},
       1},
      {"a game it will not confirm",
       "echo 'error: the game did not reach its end'; exit 3",
       "",
       {"This game could not be confirmed: the game did not reach its end."},
       false,
       {},
       1},
      {"a record that proves nothing",
       "echo 'ok score lines'",
       "its record was not kept with the saved game",
       {"This game could not be confirmed: its record was not kept with the saved game."},
       false,
       {},
       0},
  };
  std::uint64_t seed = 100;
  for (const auto& c : cases) {
    proof.record.parts[0].seed = ++seed; // each game its own
    told.clear();
    std::filesystem::remove(keeper);
    std::filesystem::remove(PendingRecordPath("ANN"));
    std::filesystem::remove(folder.filePath("requests").toStdString());
    if (*c.commands != '\0') SetKeeper(c.commands);
    proof.unprovable = c.unprovable;
    ResultsScreen& scores = KeeperGameOver(700, 12);
    ASSERT_TRUE(FinishKeeperCalls()) << c.name;
    ASSERT_EQ(told.size(), c.told.empty() ? 0u : 1u) << c.name << ": " << (told.empty() ? "" : told[0]);
    for (const std::string& words : c.told) EXPECT_TRUE(Says(told[0], {words.c_str()})) << c.name << ": " << told[0];
    if (!c.told.empty()) {
      EXPECT_FALSE(Says(told[0], {"NEW HIGH"})) << c.name;
      EXPECT_EQ(scores.resultFailure().empty(), false) << c.name;
    }
    EXPECT_EQ(KeptRecordFor("ANN"), c.kept ? std::optional(proof.record) : std::nullopt) << c.name;
    EXPECT_FALSE(testing::Exists(PendingResultPath("ANN"))) << c.name; // no numbers are kept for the keeper
    EXPECT_EQ(scores.newHighScoreTimer().isActive(), c.blinks.score) << c.name;
    EXPECT_EQ(scores.newHighLinesTimer().isActive(), c.blinks.lines) << c.name;
    std::string proofs;
    for (int n = 0; n < c.proofs; ++n) proofs += "prove\tANN\n" + GameRecordBytes(proof.record);
    EXPECT_EQ(testing::ReadFile(folder.filePath("requests").toStdString()), c.proofs ? proofs : "<missing>") << c.name;
    withKeeper.PlayAgain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(KeeperResultsTest, AKeptRecordIsProvedAfterTheGamesOwn) {
  SetKeeper("echo 'ok score lines'");
  GameRecord earlier = proof.record;
  earlier.parts[0].seed = 23;
  ASSERT_TRUE(KeepPendingRecord(PendingRecordPath("ANN"), earlier, {900, 30}, ScoreOfRecord));
  KeeperGameOver(100, 1);
  ASSERT_TRUE(FinishKeeperCalls());
  EXPECT_EQ(told, (std::vector<std::string>{std::string(kEarlierResultEntered)}));
  EXPECT_FALSE(testing::Exists(PendingRecordPath("ANN")));
  // The start-up's reading asks nothing; the first showing proves this
  // game's record, and the kept one follows.
  EXPECT_EQ(testing::ReadFile(folder.filePath("requests").toStdString()),
            "prove\tANN\n" + GameRecordBytes(proof.record) + "prove\tANN\n" + GameRecordBytes(earlier));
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
  EXPECT_EQ(KeptRecordFor("ANN"), proof.record);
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
    ending.ShowAtGameOver(game, proof);
    ending.ArtificialLoadTick();
    ending.PlayAgain();
    ASSERT_TRUE(ending.waitingForTables());
  }
  EXPECT_EQ(KeptRecordFor("ANN"), proof.record);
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
