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

// One player's whole session with the game's own code beside the keeper,
// as an installation lays them out, as an account in no extra group: what
// it was told ("told: ..." lines).
std::string PlaySession(const Account& account, const std::string& name, const std::string& home, int score) {
  const std::string session = "/var/games/bin/player_session";
  if (!fs::exists(session)) {
    fs::copy_file(PLAYER_SESSION, session);
    ::chmod(session.c_str(), 0755);
  }
  if (!fs::exists(home)) {
    fs::create_directories(home);
    if (::chown(home.c_str(), account.uid, account.gid) != 0) return "the home could not be given to the player";
  }
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    if (!BecomeAccount(account, 022, ExtraGroups::None)) ::_exit(126);
    const std::string homeVariable = "HOME=" + home;
    const std::string userVariable = "USER=" + name;
    const std::string points = std::to_string(score);
    const char* environment[] = {homeVariable.c_str(), userVariable.c_str(), "QT_QPA_PLATFORM=offscreen",
                                 "ASAN_OPTIONS=detect_leaks=0", nullptr};
    ::execle(session.c_str(), session.c_str(), points.c_str(), "3", static_cast<char*>(nullptr), environment);
    ::_exit(127);
  }
  ::close(out[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(got));
  ::close(out[0]);
  ::waitpid(child, nullptr, 0);
  return said;
}

// Three accounts in no extra group play a whole session each: every result
// stands in the one shared table, and each account's own files lie in its
// own folder.
TEST_F(Keeper, AccountsInNoGroupAllPlayIntoTheOneSharedTable) {
  TempFolder homes;
  ASSERT_EQ(::chmod(homes.path().c_str(), 0755), 0);
  const struct {
    Account account;
    const char* name;
    int score;
  } players[] = {{{61061, 61061}, "ANN", 300}, {{61062, 61062}, "BOB", 200}, {{61063, 61063}, "CY", 100}};
  for (const auto& player : players) {
    const std::string home = homes.File(player.name);
    const std::string said = PlaySession(player.account, player.name, home, player.score);
    EXPECT_EQ(said.find("told: "), std::string::npos) << said;
    EXPECT_TRUE(fs::exists(home + "/.local/share/falbrik/" + player.name + ".fini")) << player.name;
  }
  const std::vector<std::string> names = ScoreNames();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(names[row], players[row].name) << row;
  for (const auto& player : players) EXPECT_EQ(WritableFor(player.account, kTables), 0) << player.name;
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Falbrik.txt", "Falbrik.txt.lock"}));
}

// A result the keeper cannot enter now (its folder is not its own until an
// administrator puts it right) is kept in the player's own folder and told;
// the next start enters it and says so.
TEST_F(Keeper, AResultThatCannotEnterIsKeptAndEntersAtTheNextStart) {
  TempFolder homes;
  ASSERT_EQ(::chmod(homes.path().c_str(), 0755), 0);
  const std::string home = homes.File("ann");
  const std::string kept = home + "/.local/share/falbrik/ANN.fpend";
  ASSERT_EQ(::chmod(kFolder.c_str(), 0775), 0);
  const std::string first = PlaySession(kPlayer, "ANN", home, 700);
  EXPECT_NE(first.find("told: "), std::string::npos) << first;
  EXPECT_TRUE(fs::exists(kept)) << first;
  EXPECT_FALSE(fs::exists(kTables));

  ASSERT_EQ(::chmod(kFolder.c_str(), 0755), 0);
  const std::string second = PlaySession(kPlayer, "ANN", home, 1);
  EXPECT_NE(second.find("has entered"), std::string::npos) << second;
  EXPECT_FALSE(fs::exists(kept)) << second;
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(ReadFile(kTables), tables, motd);
  EXPECT_EQ(tables.score[0].name, "ANN");
  EXPECT_EQ(TableCaption(tables.score[0]), "700");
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
