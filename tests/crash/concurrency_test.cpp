// Eight copies of the program enter their results into one score file at
// the same moment; every result that belongs in the tables is there after.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "storage/score_file.h"

namespace falbrik {
namespace {

TEST(Concurrency, EightCopiesFinishingAtOnceAllKeepTheirResults) {
  const auto folder = std::filesystem::temp_directory_path() / ("falbrik-race-" + std::to_string(getpid()));
  for (int round = 0; round < 5; ++round) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> copies;
    for (int copy = 1; copy <= 8; ++copy) {
      const pid_t pid = fork();
      if (pid == 0) {
        dup2(gate[0], STDIN_FILENO);
        close(gate[1]);
        const std::string player = "PLAYER" + std::to_string(copy);
        const std::string score = std::to_string(1000 * copy);
        const std::string lines = std::to_string(copy);
        execl(SCORE_ENTRANT, SCORE_ENTRANT, folder.c_str(), player.c_str(), score.c_str(), lines.c_str(),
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
      EXPECT_EQ(tables.susers[row], "PLAYER" + std::to_string(copy)) << "round " << round;
      EXPECT_EQ(tables.scorearray[row], std::to_string(1000 * copy)) << "round " << round;
      EXPECT_EQ(tables.lusers[row], "PLAYER" + std::to_string(copy)) << "round " << round;
      EXPECT_EQ(tables.linearray[row], std::to_string(copy)) << "round " << round;
    }
  }
  std::filesystem::remove_all(folder);
}

// A copy stopped while it holds the lock (suspended, or on a frozen network
// folder) must not freeze every other copy's results screen.
TEST(Concurrency, ACopyGivesUpOnALockNeverLetGoAndSaysSo) {
  const auto folder = std::filesystem::temp_directory_path() / ("falbrik-held-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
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
  EXPECT_EQ(tables.susers[0], "--------"); // nothing entered behind the holder's back
  std::filesystem::remove_all(folder);
}

} // namespace
} // namespace falbrik
