// Eight copies of the program enter their results into one score file at
// the same moment; every result that belongs in the tables is there after.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "storage/score_file.h"
#include "support/scratch_folder.h"

namespace falbrik {
namespace {

// Who the copies are, and what they may do with the lock file.
struct RaceSetup {
  const char* name;
  bool lockReadOnly; // the lock file is root's, mode 0444: every copy opens it for reading only
};

// Names the case in test listings instead of its bytes.
void PrintTo(const RaceSetup& setup, std::ostream* out) { *out << setup.name; }

class Race : public ::testing::TestWithParam<RaceSetup> {};

// An account with no name, for copies that must not be root.
constexpr uid_t kPlayer = 61031;

TEST_P(Race, EightCopiesFinishingAtOnceAllKeepTheirResults) {
  const RaceSetup& setup = GetParam();
  if (setup.lockReadOnly && geteuid() != 0) GTEST_SKIP() << "copies that may only read the lock need root to set up";
  const testing::TempFolder scratch;
  const std::filesystem::path folder = scratch.File("tables");
  // The test program's own folder may be closed to other accounts.
  std::string program = SCORE_ENTRANT;
  if (setup.lockReadOnly) {
    ASSERT_EQ(chmod(scratch.path().c_str(), 0755), 0);
    program = scratch.File("score_entrant");
    std::filesystem::copy_file(SCORE_ENTRANT, program);
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  }
  for (int round = 0; round < 5; ++round) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (setup.lockReadOnly) {
      // Every copy then takes the read-only way: a shared lock there would
      // let them all write at once.
      const std::string lock = (folder / "Falbrik.txt.lock").string();
      close(open(lock.c_str(), O_WRONLY | O_CREAT, 0444));
      ASSERT_EQ(chmod(lock.c_str(), 0444), 0);
      ASSERT_EQ(chown(folder.c_str(), kPlayer, kPlayer), 0);
      ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    }
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> copies;
    for (int copy = 1; copy <= 8; ++copy) {
      const pid_t pid = fork();
      if (pid == 0) {
        dup2(gate[0], STDIN_FILENO);
        close(gate[1]);
        if (setup.lockReadOnly && (setgroups(0, nullptr) != 0 || setresgid(kPlayer, kPlayer, kPlayer) != 0 ||
                                   setresuid(kPlayer, kPlayer, kPlayer) != 0))
          _exit(126);
        const std::string player = "PLAYER" + std::to_string(copy);
        const std::string score = std::to_string(1000 * copy);
        const std::string lines = std::to_string(copy);
        execl(program.c_str(), program.c_str(), folder.c_str(), player.c_str(), score.c_str(), lines.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
      }
      copies.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]); // all eight start now
    for (pid_t pid : copies) {
      int status = 0;
      waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    ScoreTables tables = ScoreTables::ResultsDesign();
    std::string motd;
    ReadScoresForResults((folder / "Falbrik.txt").string(), tables, motd);
    for (int copy = 8; copy >= 1; --copy) {
      const int row = 8 - copy;
      EXPECT_EQ(tables.score[row].name, "PLAYER" + std::to_string(copy)) << "round " << round;
      EXPECT_EQ(TableCaption(tables.score[row]), std::to_string(1000 * copy)) << "round " << round;
      EXPECT_EQ(tables.lines[row].name, "PLAYER" + std::to_string(copy)) << "round " << round;
      EXPECT_EQ(TableCaption(tables.lines[row]), std::to_string(copy)) << "round " << round;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Locks, Race,
                         ::testing::Values(RaceSetup{"EveryCopyMayWriteTheLock", false},
                                           RaceSetup{"EveryCopyMayOnlyReadTheLock", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy stopped while it holds the lock (suspended, or on a frozen network
// folder) must not freeze every other copy's results screen.
TEST(Concurrency, ACopyGivesUpOnALockNeverLetGoAndSaysSo) {
  const testing::TempFolder scratch;
  const std::filesystem::path folder = scratch.path();
  const std::string lockPath = (folder / "Falbrik.txt.lock").string();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT, 0666);
    struct flock whole = {F_WRLCK, SEEK_SET, 0, 0, 0};
    const char held = fcntl(fd, F_OFD_SETLK, &whole) == 0 ? 'y' : 'n';
    (void)!write(ready[1], &held, 1);
    for (;;) pause();
  }
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');

  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  const pid_t copy = fork();
  if (copy == 0) {
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    dup2(errors[1], STDERR_FILENO);
    execl(SCORE_ENTRANT, SCORE_ENTRANT, folder.c_str(), "ANN", "500", "5", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(errors[1]);
  std::string said;
  char buffer[256];
  for (ssize_t got; (got = read(errors[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
  int status = 0;
  waitpid(copy, &status, 0);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
  EXPECT_NE(said.find("in use"), std::string::npos) << said;
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ReadScoresForResults((folder / "Falbrik.txt").string(), tables, motd);
  EXPECT_EQ(tables.score[0].name, "--------"); // nothing entered behind the holder's back
}

} // namespace
} // namespace falbrik
