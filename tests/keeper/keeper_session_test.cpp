// The score keeper as the package installs it (installed_keeper.h), with
// players' whole sessions of the game's own code beside it, as an
// installation lays them out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "keeper/installed_keeper.h"
#include "storage/score_file.h"

namespace falbrik {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class Keeper : public InstalledKeeper {};

int WritableFor(const Account& account, const std::string& path) {
  return RunAsAccount(
      account, [&] { return ::open(path.c_str(), O_WRONLY) >= 0 ? 1 : 0; }, 022, ExtraGroups::None);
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

// The score a session's game played to, as it printed it.
int PlayedScore(const std::string& said) {
  const std::size_t at = said.find("played: ");
  return at == std::string::npos ? -1 : std::atoi(said.c_str() + at + 8);
}

// Three accounts in no extra group play a whole session each, from seeds the
// keeper dealt them: every result stands in the one shared table as its
// record replays, and each account's own files lie in its own folder.
TEST_F(Keeper, AccountsInNoGroupAllPlayIntoTheOneSharedTable) {
  TempFolder homes;
  ASSERT_EQ(::chmod(homes.path().c_str(), 0755), 0);
  const struct {
    Account account;
    const char* name;
    int score;
  } players[] = {{{61061, 61061}, "ANN", 300}, {{61062, 61062}, "BOB", 200}, {{61063, 61063}, "CY", 100}};
  std::vector<std::pair<int, std::string>> played; // the replayed score, the name
  for (const auto& player : players) {
    const std::string home = homes.File(player.name);
    const std::string said = PlaySession(player.account, player.name, home, player.score);
    EXPECT_EQ(said.find("told: "), std::string::npos) << said;
    EXPECT_TRUE(fs::exists(home + "/.local/share/falbrik/" + player.name + ".fini")) << player.name;
    played.emplace_back(PlayedScore(said), player.name);
  }
  // A tie ranks below the entry it ties with: the order of play stands.
  std::ranges::stable_sort(played, std::greater<>(), &std::pair<int, std::string>::first);
  const std::vector<std::string> names = ScoreNames();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(names[row], played[row].second) << row;
  for (const auto& player : players) EXPECT_EQ(WritableFor(player.account, kTables), 0) << player.name;
  EXPECT_EQ(FolderNames(),
            (std::vector<std::string>{"Falbrik.txt", "Falbrik.txt.lock", "dealt-seeds", "name-owners", "records"}));
}

// A result the keeper cannot enter now (the tables' name holds a file that
// is not its own until an administrator puts it right; it deals seeds all
// the same) is kept in the player's own folder as its record, and told; the
// next start proves it and says so.
TEST_F(Keeper, AResultThatCannotEnterIsKeptAndEntersAtTheNextStart) {
  TempFolder homes;
  ASSERT_EQ(::chmod(homes.path().c_str(), 0755), 0);
  const std::string home = homes.File("ann");
  const std::string kept = home + "/.local/share/falbrik/ANN.fpend.frec";
  {
    const int planted = ::open(kTables.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644); // root's, not the keeper's
    ASSERT_GE(planted, 0);
    ::close(planted);
  }
  const std::string first = PlaySession(kPlayer, "ANN", home, 700);
  EXPECT_NE(first.find("told: "), std::string::npos) << first;
  EXPECT_TRUE(fs::exists(kept)) << first;
  const int score = PlayedScore(first);
  ASSERT_GT(score, 0) << first;

  ASSERT_EQ(::unlink(kTables.c_str()), 0);
  const std::string second = PlaySession(kPlayer, "ANN", home, 1);
  EXPECT_NE(second.find("has entered"), std::string::npos) << second;
  EXPECT_FALSE(fs::exists(kept)) << second;
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(ReadFile(kTables), tables, motd);
  EXPECT_EQ(tables.score[0].name, "ANN");
  // ANN's entry is the better of the kept game and the one just played.
  EXPECT_EQ(TableCaption(tables.score[0]), std::to_string(std::max(score, PlayedScore(second))));
}

} // namespace
} // namespace falbrik
