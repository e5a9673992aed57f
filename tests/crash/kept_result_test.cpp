// A result that cannot be entered is kept in the player's own folder and
// enters at a later start, over whole sessions of the program: with this
// program's own writes past a lock another copy never lets go, and through
// the score keeper refusing for now, refusing for good, taking it at last,
// and still at work when the player leaves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "storage/pending_result.h"
#include "storage/score_file.h"
#include "support/accounts.h"
#include "support/scratch_folder.h"

extern char** environ;

namespace falbrik {
namespace {

namespace fs = std::filesystem;

using testing::Account;

constexpr std::string_view kEnteredLater = "told: Your result from an earlier game has entered the high-score tables.";
constexpr std::string_view kKeptNow = "told: Your result could not be entered in the high-score tables now.";

// What a session said, after the session ended.
std::string Play(const std::string& program, std::vector<std::string> environment,
                 const std::vector<std::string>& arguments, std::optional<Account> account = std::nullopt) {
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view text = *variable;
    if (text.starts_with("PATH=") || text.starts_with("ASAN_") || text.starts_with("LSAN_") ||
        text.starts_with("UBSAN_"))
      environment.emplace_back(text);
  }
  int output[2];
  if (::pipe(output) != 0) return "<no pipe>";
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(output[1], STDOUT_FILENO);
    ::close(output[0]);
    if (account && !testing::BecomeAccount(*account, 022, testing::ExtraGroups::None)) ::_exit(126);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> variables;
    for (std::string& text : environment) variables.push_back(text.data());
    variables.push_back(nullptr);
    ::execve(program.c_str(), argv.data(), variables.data());
    ::_exit(127);
  }
  ::close(output[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(got));
  ::close(output[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
  return said;
}

std::size_t Count(const std::string& said, std::string_view words) {
  std::size_t count = 0;
  for (std::size_t at = said.find(words); at != std::string::npos; at = said.find(words, at + 1)) ++count;
  return count;
}

std::optional<PendingResult> KeptAt(const std::string& path) { return ParsePendingResult(testing::ReadFile(path)); }

// The score a session's game reached, as it printed it ("played: SCORE
// LINES"); -1 when it played none.
int PlayedScore(const std::string& said) {
  const std::size_t at = said.find("played: ");
  return at == std::string::npos ? -1 : std::atoi(said.c_str() + at + 8);
}

// The seed of the kept record's first part, as its file gives it.
std::string KeptSeed(const std::string& path) {
  const std::string bytes = testing::ReadFile(path);
  const std::size_t at = bytes.find("\npart ");
  return at == std::string::npos ? "<none>" : bytes.substr(at + 6, bytes.find('\n', at + 1) - at - 6);
}

ScoreTables TablesAt(const std::string& path) {
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(testing::ReadFile(path), tables, motd);
  return tables;
}

// This program's own writes, where FALBRIK_HOME names the tables' folder:
// no root needed.
TEST(KeptResults, ALockNeverLetGoKeepsTheResultUntilTheNextStartEntersIt) {
  testing::TempFolder tables; // private to the player: the own files lie beside the tables
  const std::vector<std::string> environment{"FALBRIK_HOME=" + tables.path(), "HOME=" + tables.path(), "USER=ann"};
  const int lock = ::open(tables.File("Falbrik.txt.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(lock, 0);
  struct flock whole = {F_WRLCK, SEEK_SET, 0, 0, 0};
  ASSERT_EQ(::fcntl(lock, F_OFD_SETLK, &whole), 0);
  const std::string first = Play(PLAYER_SESSION, environment, {"700", "12"});
  EXPECT_EQ(Count(first, kKeptNow), 1u) << first;
  EXPECT_EQ(KeptAt(tables.File("ANN.fpend")), (PendingResult{700, 12}));
  ::close(lock);

  const std::string second = Play(PLAYER_SESSION, environment, {"100", "1"});
  EXPECT_EQ(Count(second, kEnteredLater), 1u) << second;
  EXPECT_EQ(Count(second, "told: "), 1u) << second;
  EXPECT_FALSE(testing::Exists(tables.File("ANN.fpend")));
  const ScoreTables entered = TablesAt(tables.File("Falbrik.txt"));
  EXPECT_EQ(TableCaption(entered.score[0]), "700");
  EXPECT_EQ(entered.score[0].name, "ANN");
  EXPECT_EQ(TableCaption(entered.lines[0]), "12");
}

// The installation's layout in a private mount namespace: the game and a
// stand-in keeper in /var/games/bin, the machine's tables' folder, and a
// player in no group whose home is there too.
constexpr Account kPlayer{61071, 61071};
constexpr Account kKeeperAccount{61079, 61079};
const std::string kBin = "/var/games/bin";
const std::string kSession = kBin + "/player_session";
const std::string kKeeper = kBin + "/falbrik-scores";
const std::string kFolder = "/var/games/falbrik";
const std::string kHome = "/var/games/home/ann";
// Where the keeper proves the games, what is kept is a game's record.
const std::string kKept = kHome + "/.local/share/falbrik/ANN.fpend.frec";
const std::string kRequests = kHome + "/requests";

class ThroughTheKeeper : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (::geteuid() != 0) return;
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
    fs::create_directories("/var/games");
    ready_ = ::mount("tmpfs", "/var/games", "tmpfs", 0, "size=64m,mode=755") == 0;
  }

  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "a keeper of its own account and a player beside it need root";
    if (!ready_) GTEST_SKIP() << "no private mount namespace here";
    fs::remove_all(kBin);
    fs::remove_all(kFolder);
    fs::remove_all("/var/games/home");
    fs::create_directories(kBin);
    fs::copy_file(PLAYER_SESSION, kSession);
    ASSERT_EQ(::chmod(kSession.c_str(), 0755), 0);
    fs::create_directories(kFolder);
    ASSERT_EQ(::chown(kFolder.c_str(), kKeeperAccount.uid, kKeeperAccount.gid), 0);
    fs::create_directories(kHome);
    ASSERT_EQ(::chown(kHome.c_str(), kPlayer.uid, kPlayer.gid), 0);
  }

  // A keeper of shell commands, set-user-id as installed (a script runs as
  // its caller all the same); it records every request it is given.
  static void ScriptKeeper(const std::string& commands) {
    testing::WriteFile(kKeeper, "#!/bin/sh\ncat >> " + kRequests + "\n" + commands + "\n");
    ASSERT_EQ(::chmod(kKeeper.c_str(), 04755), 0);
  }

  static std::string Session(const std::vector<std::string>& arguments) {
    return Play(kSession, {"HOME=" + kHome, "USER=ann"}, arguments, kPlayer);
  }

  static inline bool ready_ = false;
};

TEST_F(ThroughTheKeeper, ARefusedRecordIsKeptTheBestScoringAndProvedOnceTheKeeperTakesIt) {
  ScriptKeeper("echo 'error: the tables are in use'; exit 1");
  const std::string first = Session({"1", "0"});
  EXPECT_EQ(Count(first, kKeptNow), 1u) << first;
  EXPECT_EQ(Count(first, "the tables are in use"), 1u) << first;
  ASSERT_GT(PlayedScore(first), 0) << first;
  EXPECT_EQ(KeptSeed(kKept), "1");
  EXPECT_FALSE(testing::Exists(kHome + "/.local/share/falbrik/ANN.fpend")); // no numbers for the keeper

  // Still refused: the kept one is said once at the start, this game's at
  // its end, and the best-scoring game's record is kept.
  const std::string second = Session({"2", "0"});
  EXPECT_EQ(Count(second, "told: Your result from an earlier game could not be entered"), 1u) << second;
  EXPECT_EQ(Count(second, kKeptNow), 1u) << second;
  EXPECT_EQ(Count(second, "told: "), 2u) << second;
  EXPECT_EQ(KeptSeed(kKept), PlayedScore(second) > PlayedScore(first) ? "2" : "1") << first << second;
  const std::string kept = testing::ReadFile(kKept);

  ScriptKeeper("echo 'ok score lines'");
  fs::remove(kRequests);
  const std::string third = Session({"3", "0"});
  EXPECT_EQ(Count(third, kEnteredLater), 1u) << third;
  EXPECT_EQ(Count(third, "told: "), 1u) << third;
  EXPECT_FALSE(testing::Exists(kKept));
  EXPECT_EQ(Count(testing::ReadFile(kRequests), "prove\tANN\n" + kept), 1u) << testing::ReadFile(kRequests);
}

TEST_F(ThroughTheKeeper, ARequestTheKeeperCannotReadOrAGameItWillNotConfirmIsNotKept) {
  const struct {
    const char* commands;
    const char* words;
  } cases[] = {
      {"echo 'error: NAME must be 1 to 255 bytes long'; exit 2", "It is not kept"},
      {"echo 'error: the game did not reach its end'; exit 3",
       "told: This game could not be confirmed: the game did not reach its end."},
  };
  for (const auto& c : cases) {
    ScriptKeeper(c.commands);
    const std::string said = Session({"4", "0"});
    EXPECT_EQ(Count(said, c.words), 1u) << said;
    EXPECT_EQ(Count(said, "told: "), 1u) << said;
    EXPECT_FALSE(testing::Exists(kKept)) << said;
  }
}

// The keeper runs as its own account, so the player's program cannot stop
// it; leaving while it works, the program keeps the result and ends
// without waiting for it.
TEST_F(ThroughTheKeeper, ExitWhileTheKeeperWorksKeepsTheResultAndEndsAtOnce) {
  fs::copy_file(LINGERING_KEEPER, kKeeper);
  ASSERT_EQ(::chown(kKeeper.c_str(), kKeeperAccount.uid, kKeeperAccount.gid), 0);
  ASSERT_EQ(::chmod(kKeeper.c_str(), 04755), 0);
  const std::string said = Session({"5", "0", "exit"});
  EXPECT_EQ(Count(said, "told: "), 0u) << said;
  EXPECT_EQ(KeptSeed(kKept), "5") << said;
  const std::string word = kFolder + "/word";
  for (int tick = 0; tick < 600 && !testing::Exists(word); ++tick)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(testing::ReadFile(word), "unheard\n");
}

} // namespace
} // namespace falbrik
