// The shared score file is read, changed and written under its lock, so two
// copies of the program finishing at once both keep their results.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "results_fixture.h"

namespace falbrik {
namespace {

using ScoreLockTest = ResultsFixture;

ScoreTables OneEntry(double score, const char* name) {
  ScoreTables tables = ScoreTables::ResultsDesign();
  tables.score[0] = {score, name};
  return tables;
}

TEST_F(ScoreLockTest, CheckScoreWaitsForAnotherCopysWriteAndKeepsIt) {
  // Another copy holds the lock and writes its own result a little later;
  // without the lock this copy would read the file before that write and
  // then overwrite it.
  const int lock = ::open((ScorePath() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(lock, 0);
  struct flock whole = {F_WRLCK, SEEK_SET, 0, 0, 0};
  ASSERT_EQ(::fcntl(lock, F_OFD_SETLK, &whole), 0);
  bool otherWrote = false;
  std::thread otherCopy([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    otherWrote = WriteScores(ScorePath(), OneEntry(900, "BOB"), "hello").ok();
    ::close(lock); // lets go of the lock
  });
  game.score = 700;
  results.ShowAtGameOver(game, proof); // the load's CheckScore
  // The wait never freezes the window: its timers keep running meanwhile,
  // and the blink follows only when the wait ends.
  EXPECT_TRUE(results.waitingForTables());
  int ticksDuringTheWait = 0;
  QTimer tick;
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, [&] { ticksDuringTheWait += results.waitingForTables() ? 1 : 0; });
  tick.start();
  EXPECT_FALSE(results.newHighScoreTimer().isActive());
  ASSERT_TRUE(FinishLockWaits());
  otherCopy.join();
  EXPECT_GT(ticksDuringTheWait, 0);
  EXPECT_TRUE(results.newHighScoreTimer().isActive());
  EXPECT_EQ(results.resultFailure(), "");
  ASSERT_TRUE(otherWrote);
  const ScoreTables tables = FileTables();
  EXPECT_EQ(TableCaption(tables.score[0]), "900");
  EXPECT_EQ(tables.score[0].name, "BOB");
  EXPECT_EQ(TableCaption(tables.score[1]), "700");
  EXPECT_EQ(tables.score[1].name, "ANN");
  EXPECT_EQ(vars.motd, "hello");
}

} // namespace
} // namespace falbrik
