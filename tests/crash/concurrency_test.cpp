// Eight copies of the program enter their results into one score file at
// the same moment; every result that belongs in the tables is there after.
#include <gtest/gtest.h>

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

} // namespace
} // namespace falbrik
