// The score keeper as the package installs it (installed_keeper.h): what it
// answers, who may set the message, and the shared table that accounts in
// no extra group play into.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "keeper/installed_keeper.h"
#include "storage/score_file.h"

namespace falbrik {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class Keeper : public InstalledKeeper {};

std::string Motd() {
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(ReadFile(kTables), tables, motd);
  return motd;
}

int WritableFor(const Account& account, const std::string& path) {
  return RunAsAccount(
      account, [&] { return ::open(path.c_str(), O_WRONLY) >= 0 ? 1 : 0; }, 022, ExtraGroups::None);
}

TEST_F(Keeper, AnswersEveryRequestAndLeavesTheTablesAsTheyWereOnAnyError) {
  ASSERT_EQ(RunKeeper(kPlayer, {.input = "enter\tANN\t500\t5\n"}).answer, "ok score lines\n");
  const std::string megabyte(1 << 20, 'x');
  const struct {
    const char* name;
    std::string input;
    std::vector<std::string> arguments;
    int status;
    const char* answer;
    // clang-format off
  } cases[] = {
      {"a better result", "enter\tBOB\t900\t9\n", {}, 0, "ok score lines\n"},
      {"one not better", "enter\tBOB\t100\t1", {}, 0, "ok\n"},
      {"as arguments", "", {"enter", "CY", "700", "1"}, 0, "ok score lines\n"},
      {"CR LF ends the line", "enter\tDEE\t1\t0\r\n", {}, 0, "ok score\n"},
      {"a field missing", "enter\tANN\t5\n", {}, 2, "error: enter takes NAME SCORE LINES\n"},
      {"no request at all", "", {}, 2, "error: the request is neither enter nor motd\n"},
      {"another request", "wipe\tANN\n", {}, 2, "error: the request is neither enter nor motd\n"},
      {"a score past its range", "enter\tANN\t2147483648\t1\n", {}, 2,
       "error: SCORE must be a whole number from 0 to 2147483647\n"},
      {"a negative line count", "enter\tANN\t5\t-1\n", {}, 2, "error: LINES must be a whole number from 0 to 32767\n"},
      {"a line count past its range", "enter\tANN\t5\t32768\n", {}, 2,
       "error: LINES must be a whole number from 0 to 32767\n"},
      {"a number in another form", "enter\tANN\t+5\t1\n", {}, 2,
       "error: SCORE must be a whole number from 0 to 2147483647\n"},
      {"an empty name", "enter\t\t5\t1\n", {}, 2, "error: NAME must be 1 to 255 bytes long\n"},
      {"a name too long", "enter\t" + std::string(256, 'N') + "\t5\t1\n", {}, 2,
       "error: NAME must be 1 to 255 bytes long\n"},
      {"a control character", "enter\tA\x1b[2JN\t5\t1\n", {}, 2, "error: a control character in the request\n"},
      {"a C1 control character", "enter\tA\xc2\x9d" "N\t5\t1\n", {}, 2, "error: a control character in the request\n"},
      {"two lines", "enter\tANN\t5\t1\nenter\tBOB\t5\t1\n", {}, 2, "error: more than one line\n"},
      {"a line of a megabyte", megabyte, {}, 2, "error: the request is longer than 4096 bytes\n"},
      {"a message too long", "motd\tfalbrikops\t" + std::string(1025, 'm') + "\n", {}, 2,
       "error: the message is longer than 1024 bytes\n"},
      {"a message from a player who claims an administrator's name", "motd\tfalbrikops\tfree games\n", {}, 1,
       "error: only an administrator may set the message of the day\n"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const std::string before = ReadFile(kTables);
    const KeeperOutcome outcome = RunKeeper(kPlayer, {.input = c.input, .arguments = c.arguments});
    EXPECT_EQ(outcome.status, c.status) << c.name;
    EXPECT_EQ(outcome.answer, c.answer) << c.name;
    if (c.status != 0) {
      EXPECT_EQ(ReadFile(kTables), before) << c.name;
    }
  }
  const std::vector<std::string> names = ScoreNames();
  EXPECT_EQ(names[0], "BOB");
  EXPECT_EQ(names[1], "CY");
  EXPECT_EQ(names[2], "ANN");
  EXPECT_EQ(Motd(), "");
}

TEST_F(Keeper, OnlyAnAdministratorsAccountSetsTheMessageAndEveryFileIsTheKeepersOwn) {
  ASSERT_EQ(RunKeeper(kPlayer, {.input = "enter\tANN\t500\t5\n"}).answer, "ok score lines\n");
  EXPECT_EQ(RunKeeper(kAdministrator, {.input = "motd\tFALBRIKOPS\tServers down at noon\n"}).answer, "ok\n");
  EXPECT_EQ(Motd(), "Servers down at noon");
  EXPECT_EQ(ScoreNames()[0], "ANN");
  // The account's own name is no administrator's under another one.
  EXPECT_EQ(RunKeeper(kAdministrator, {.input = "motd\tANN\tx\n"}).status, 1);
  for (const auto& [path, mode] : {std::pair{kTables, 0644u}, std::pair{kLock, 0600u}}) {
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kKeeperAccount.uid) << path;
    EXPECT_EQ(info.st_gid, kKeeperAccount.gid) << path;
    EXPECT_EQ(info.st_mode & 07777, mode) << path;
    EXPECT_EQ(WritableFor(kPlayer, path), 0) << path;
  }
}

// Killed at any moment of its write (root can, where its caller cannot),
// the keeper leaves tables that read whole, and the next keeper sweeps what
// the killed one left.
TEST_F(Keeper, AKeeperKilledMidWriteNeverLeavesTornTables) {
  // How long a keeper takes here: the kills land late in its run, where it
  // writes, on a slow (sanitized) build as on a fast one.
  const auto started = std::chrono::steady_clock::now();
  for (int run = 0; run < 5; ++run) ASSERT_EQ(RunKeeper(kPlayer, {.input = "enter\tFIRST\t1\t0\n"}).status, 0);
  const auto run =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started) / 5;
  std::uniform_int_distribution<long> delay(run.count() * 3 / 5, run.count() * 11 / 10);
  std::mt19937 random(7);
  int killedWhileRunning = 0;
  for (int round = 0; round < 300; ++round) {
    const pid_t keeper = ::fork();
    if (keeper == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, STDOUT_FILENO);
      if (!BecomeAccount(kPlayer, 022, ExtraGroups::None)) ::_exit(126);
      std::vector<std::string> words{kKeeper, "enter", "P" + std::to_string(round), std::to_string(round + 1),
                                     std::to_string(round % 50)};
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      char noLeakCheck[] = "ASAN_OPTIONS=detect_leaks=0";
      char* environment[] = {noLeakCheck, nullptr};
      ::execve(kKeeper.c_str(), argv.data(), environment);
      ::_exit(127);
    }
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(keeper, SIGKILL);
    int status = 0;
    ::waitpid(keeper, &status, 0);
    killedWhileRunning += WIFSIGNALED(status) ? 1 : 0;
    EXPECT_TRUE(ScoreFileComplete(ReadFile(kTables))) << "round " << round;
  }
  EXPECT_GT(killedWhileRunning, 0);
  ExpectTheFolderStaysTheKeepers("keepers killed mid-write");
}

} // namespace
} // namespace falbrik
