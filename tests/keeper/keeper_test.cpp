// The score keeper as the installation sets it up: set-group-id games in a
// private mount namespace whose /var/games is a scratch file system with
// the tables root:games 0664, run by accounts that are in no extra group.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "keeper/keeper_service.h"
#include "storage/score_file.h"
#include "support/accounts.h"
#include "support/scratch_folder.h"

namespace falbrik {
namespace {

namespace fs = std::filesystem;

using testing::Account;

constexpr Account kPlayer{61051, 61051};
constexpr Account kAdministrator{61052, 61052}; // "falbrikops" in this namespace's account database
const std::string kFolder = "/var/games/falbrik";
const std::string kTables = kFolder + "/Falbrik.txt";
const std::string kKeeper = "/var/games/bin/falbrik-scores";

// The installation's players are in no group but their own.
bool BecomeInNoGroup(const Account& account) {
  return testing::BecomeAccount(account, 022, testing::ExtraGroups::None);
}

// The programs started here get a bare environment, without the leak
// suppressions of the tests' sanitizer run; their code is checked for leaks
// where it runs inside the test programs themselves.
char kNoLeakCheck[] = "ASAN_OPTIONS=detect_leaks=0";

struct Outcome {
  int status = -1;
  std::string answer;
};

// Runs the keeper as the account with no group but its own, the request on
// its standard input (or as arguments), and an environment that claims
// whatever it likes.
Outcome RunKeeper(const Account& account, const std::string& input, const std::vector<std::string>& arguments = {}) {
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::close(in[1]);
    ::close(out[0]);
    if (!BecomeInNoGroup(account)) ::_exit(126);
    std::vector<char*> argv{const_cast<char*>(kKeeper.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    char claim[] = "NWUSERNAME=falbrikops";
    char* environment[] = {claim, kNoLeakCheck, nullptr};
    ::execve(kKeeper.c_str(), argv.data(), environment);
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::signal(SIGPIPE, SIG_IGN);
  for (std::size_t sent = 0; sent < input.size();) {
    const ssize_t wrote = ::write(in[1], input.data() + sent, input.size() - sent);
    if (wrote <= 0) break; // the keeper stopped reading a request too long
    sent += static_cast<std::size_t>(wrote);
  }
  ::close(in[1]);
  Outcome outcome;
  char buffer[4096];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) outcome.answer.append(buffer, got);
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

ScoreTables Tables() {
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(testing::ReadFile(kTables), tables, motd);
  return tables;
}

std::string Motd() {
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(testing::ReadFile(kTables), tables, motd);
  return motd;
}

class Keeper : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (::geteuid() != 0) return;
    // One namespace for the whole program: the machine's /var/games and
    // account database stay untouched.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
    fs::create_directories("/var/games");
    if (::mount("tmpfs", "/var/games", "tmpfs", 0, "size=128m,mode=755") != 0) return;
    const std::string passwd = accounts_.emplace().File("passwd");
    testing::WriteFile(passwd, testing::ReadFile("/etc/passwd") + "falbrikops:x:61052:61052::/nonexistent:/bin/false\n");
    ::chmod(passwd.c_str(), 0644);
    ready_ = ::mount(passwd.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) == 0;
  }

  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "the keeper's installation needs root (CI runs as root)";
    if (!ready_) GTEST_SKIP() << "no private mount namespace here";
    const group* games = ::getgrnam("games");
    ASSERT_NE(games, nullptr);
    fs::remove_all(kFolder);
    fs::create_directories(kFolder);
    fs::create_directories("/var/games/bin");
    ASSERT_EQ(::chown(kFolder.c_str(), 0, games->gr_gid), 0);
    ASSERT_EQ(::chmod(kFolder.c_str(), 0775), 0);
    for (const std::string name : {"Falbrik.txt", "Falbrik.txt.lock", "Falbrik.txt.recovered"}) {
      const std::string path = kFolder + "/" + name;
      testing::WriteFile(path, "");
      ASSERT_EQ(::chown(path.c_str(), 0, games->gr_gid), 0);
      ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    }
    if (!fs::exists(kKeeper)) {
      fs::copy_file(FALBRIK_KEEPER, kKeeper);
      ASSERT_EQ(::chown(kKeeper.c_str(), 0, games->gr_gid), 0);
      ASSERT_EQ(::chmod(kKeeper.c_str(), 02755), 0);
    }
  }

  static inline std::optional<testing::TempFolder> accounts_;
  static inline bool ready_ = false;
};

TEST_F(Keeper, AnswersEveryRequestAndLeavesTheTablesAsTheyWereOnAnyError) {
  ASSERT_EQ(RunKeeper(kPlayer, "enter\tANN\t500\t5\n").answer, "ok score lines\n");
  const std::string megabyte(1 << 20, 'x');
  const struct {
    const char* name;
    std::string input;
    std::vector<std::string> arguments;
    int status;
    const char* answer;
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
      {"two lines", "enter\tANN\t5\t1\nenter\tBOB\t5\t1\n", {}, 2, "error: more than one line\n"},
      {"a line of a megabyte", megabyte, {}, 2, "error: the request is longer than 4096 bytes\n"},
      {"a message too long", "motd\tfalbrikops\t" + std::string(1025, 'm') + "\n", {}, 2,
       "error: the message is longer than 1024 bytes\n"},
      {"a message from a player who claims an administrator's name", "motd\tfalbrikops\tfree games\n", {}, 1,
       "error: only an administrator may set the message of the day\n"},
  };
  for (const auto& c : cases) {
    const std::string before = testing::ReadFile(kTables);
    const Outcome outcome = RunKeeper(kPlayer, c.input, c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.name;
    EXPECT_EQ(outcome.answer, c.answer) << c.name;
    if (c.status != 0) {
      EXPECT_EQ(testing::ReadFile(kTables), before) << c.name;
    }
  }
  EXPECT_EQ(Tables().susers[0], "BOB");
  EXPECT_EQ(Tables().susers[1], "CY");
  EXPECT_EQ(Tables().susers[2], "ANN");
  EXPECT_EQ(Motd(), "");
}

TEST_F(Keeper, OnlyAnAdministratorsAccountSetsTheMessageAndTheTablesStayTheInstallations) {
  ASSERT_EQ(RunKeeper(kPlayer, "enter\tANN\t500\t5\n").answer, "ok score lines\n");
  EXPECT_EQ(RunKeeper(kAdministrator, "motd\tFALBRIKOPS\tServers down at noon\n").answer, "ok\n");
  EXPECT_EQ(Motd(), "Servers down at noon");
  EXPECT_EQ(Tables().susers[0], "ANN");
  // The account's own name is no administrator's under another one.
  EXPECT_EQ(RunKeeper(kAdministrator, "motd\tANN\tx\n").status, 1);
  struct stat info {};
  ASSERT_EQ(::stat(kTables.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_mode & 07777, 0664u);
  const int writable = testing::RunAsAccount(
      kPlayer, [] { return ::open(kTables.c_str(), O_WRONLY) >= 0 ? 1 : 0; }, 022, testing::ExtraGroups::None);
  EXPECT_EQ(writable, 0);
}

// The service on a folder of its own, without the installation: what every
// request does to the tables, whoever runs the tests.
TEST(KeeperService, EntersResultsAndLetsOnlyAnAdministratorsAccountSetTheMessage) {
  testing::TempFolder folder;
  const std::vector<std::string> admins{"falbrikops"};
  const OsAccount administrator{"falbrikops", ""};
  const OsAccount player{"ann", "Ann Example"};
  const struct {
    KeeperRequest request;
    OsAccount account;
    int status;
    const char* line;
  } cases[] = {
      {{KeeperRequest::Kind::Enter, "ANN", 500, 5, {}}, player, 0, "ok score lines"},
      {{KeeperRequest::Kind::Enter, "ANN", 400, 6, {}}, player, 0, "ok lines"},
      {{KeeperRequest::Kind::Enter, "ANN", 400, 1, {}}, player, 0, "ok"},
      {{KeeperRequest::Kind::Motd, "falbrikops", 0, 0, "not from here"}, player, 1,
       "error: only an administrator may set the message of the day"},
      {{KeeperRequest::Kind::Motd, "FALBRIKOPS", 0, 0, "Servers down"}, administrator, 0, "ok"},
  };
  for (const auto& c : cases) {
    const KeeperReply reply = Serve(c.request, folder.path(), c.account, admins);
    EXPECT_EQ(reply.status, c.status) << c.line;
    EXPECT_EQ(reply.line, c.line);
  }
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(testing::ReadFile(folder.File("Falbrik.txt")), tables, motd);
  EXPECT_EQ(tables.scorearray[0], "500");
  EXPECT_EQ(tables.linearray[0], "6");
  EXPECT_EQ(motd, "Servers down");
}

// Three accounts in no extra group play a whole session each with the
// game's own code beside the keeper, as an installation lays them out:
// every result stands in the one shared table, and each account's own files
// lie in its own folder.
TEST_F(Keeper, AccountsInNoGroupAllPlayIntoTheOneSharedTable) {
  const std::string session = "/var/games/bin/player_session";
  if (!fs::exists(session)) {
    fs::copy_file(PLAYER_SESSION, session);
    ASSERT_EQ(::chmod(session.c_str(), 0755), 0);
  }
  testing::TempFolder homes;
  ASSERT_EQ(::chmod(homes.path().c_str(), 0755), 0);
  const struct {
    Account account;
    const char* name;
    int score;
  } players[] = {{{61061, 61061}, "ANN", 300}, {{61062, 61062}, "BOB", 200}, {{61063, 61063}, "CY", 100}};
  for (const auto& player : players) {
    const std::string home = homes.File(player.name);
    fs::create_directory(home);
    ASSERT_EQ(::chown(home.c_str(), player.account.uid, player.account.gid), 0);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      if (!BecomeInNoGroup(player.account)) ::_exit(126);
      const std::string homeVariable = "HOME=" + home;
      const std::string userVariable = std::string("USER=") + player.name;
      const std::string points = std::to_string(player.score);
      const char* environment[] = {homeVariable.c_str(), userVariable.c_str(), "QT_QPA_PLATFORM=offscreen", kNoLeakCheck,
                                   nullptr};
      ::execle(session.c_str(), session.c_str(), points.c_str(), "3", static_cast<char*>(nullptr), environment);
      ::_exit(127);
    }
    ::close(out[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
    ::close(out[0]);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(said.find("told: "), std::string::npos) << said;
    EXPECT_TRUE(fs::exists(home + "/.local/share/falbrik/" + player.name + ".fini")) << player.name;
  }
  const ScoreTables tables = Tables();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(tables.susers[row], players[row].name) << row;
  for (const auto& player : players) {
    EXPECT_EQ(testing::RunAsAccount(
                  player.account, [] { return ::open(kTables.c_str(), O_WRONLY) >= 0 ? 1 : 0; }, 022,
                  testing::ExtraGroups::None),
              0)
        << player.name;
  }
  EXPECT_FALSE(fs::exists(kFolder + "/ANN.fsav"));
}

// Killed at any moment of its write, the keeper leaves tables that read
// whole: the file itself, or while it is incomplete, the copy beside it.
TEST_F(Keeper, AKeeperKilledMidWriteNeverLeavesTornTables) {
  // How long a keeper takes here: the kills land late in its run, where it
  // writes, on a slow (sanitized) build as on a fast one.
  const auto started = std::chrono::steady_clock::now();
  for (int run = 0; run < 5; ++run) ASSERT_EQ(RunKeeper(kPlayer, "enter\tFIRST\t1\t0\n").status, 0);
  const auto run = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started) / 5;
  std::uniform_int_distribution<long> delay(run.count() * 3 / 5, run.count() * 11 / 10);
  std::mt19937 random(7);
  int killedWhileRunning = 0;
  bool written = false;
  for (int round = 0; round < 600; ++round) {
    const pid_t keeper = ::fork();
    if (keeper == 0) {
      const int in = ::open("/dev/null", O_RDONLY);
      ::dup2(in, STDOUT_FILENO);
      if (!BecomeInNoGroup(kPlayer)) ::_exit(126);
      std::vector<std::string> words{kKeeper, "enter", "P" + std::to_string(round), std::to_string(round + 1),
                                     std::to_string(round % 50)};
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      char* environment[] = {kNoLeakCheck, nullptr};
      ::execve(kKeeper.c_str(), argv.data(), environment);
      ::_exit(127);
    }
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(keeper, SIGKILL);
    int status = 0;
    ::waitpid(keeper, &status, 0);
    killedWhileRunning += WIFSIGNALED(status) ? 1 : 0;
    const std::string file = testing::ReadFile(kTables);
    const std::string copy = testing::ReadFile(kTables + ".recovered");
    written = written || ScoreFileComplete(file);
    EXPECT_TRUE(ScoreFileComplete(file) || ScoreFileComplete(copy) || (!written && file.empty())) << "round " << round;
  }
  EXPECT_GT(killedWhileRunning, 0);
  EXPECT_TRUE(written);
}

} // namespace
} // namespace falbrik
