// Another account that shares a folder with a player sets a trap there
// before the player plays: a link, a look-alike name, a folder of its own.
// Whatever it does, the player's own files stay byte for byte as they were,
// nothing appears in the player's home outside the player's data folder,
// and the player is told where the game cannot go on as asked.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "storage/file_io.h"
#include "storage/score_file.h"
#include "support/accounts.h"
#include "support/scratch_folder.h"

extern char** environ;

namespace falbrik {
namespace {

namespace fs = std::filesystem;

using testing::Account;
using testing::BecomeAccount;
constexpr gid_t kPlayers = testing::kPlayersGroup;
constexpr Account kVictim{61021, 61021};
constexpr Account kOther{61022, 61022};

constexpr const char* kBashrc = "alias ll='ls -l'\n";
constexpr const char* kSecret = "the victim's own secret\n";

int AsAccount(const Account& account, const std::function<int()>& body) { return testing::RunAsAccount(account, body); }

void Folder(const std::string& path, mode_t mode, uid_t owner = 0, gid_t group = kPlayers) {
  fs::create_directories(path);
  ASSERT_EQ(::chown(path.c_str(), owner, group), 0) << path;
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

void File(const std::string& path, std::string_view bytes, mode_t mode, const Account& owner) {
  testing::WriteFile(path, bytes);
  ASSERT_EQ(::chown(path.c_str(), owner.uid, owner.gid), 0) << path;
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// A link made by the account, as it would make it.
void LinkAs(const Account& account, const std::string& to, const std::string& at) {
  ASSERT_EQ(AsAccount(account, [&] { return ::symlink(to.c_str(), at.c_str()) == 0 ? 0 : 1; }), 0) << at;
}

void MakeOld(const std::string& path) {
  struct timeval times[2]{};
  ::gettimeofday(&times[0], nullptr);
  times[0].tv_sec -= 120;
  times[1] = times[0];
  ASSERT_EQ(::lutimes(path.c_str(), times), 0) << path;
}

pid_t AFinishedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// The files (not folders) under `folder`, relative to it.
std::set<std::string> FilesUnder(const std::string& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory() || entry.is_symlink()) files.insert(fs::relative(entry.path(), folder).string());
  return files;
}

ScoreTables TablesIn(const std::string& path) {
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(testing::ReadFile(path), tables, motd);
  return tables;
}

// Where the victim plays from.
enum class Place {
  SharedFolder,         // FALBRIK_HOME names the group's folder
  ProgramInOpenFolder,  // the program copied into a folder everyone may write
  DataHomeInOpenFolder, // XDG_DATA_HOME is a folder everyone may write
  SmallFolder,          // FALBRIK_HOME names a nearly full file system
};

// The folders of one row.
struct Scene {
  std::string root;
  std::string home() const { return root + "/victim"; }
  std::string shared() const { return root + "/shared"; }
  std::string open() const { return root + "/open"; }
  std::string small() const { return root + "/small"; }
  std::string In(const std::string& folder, const char* name) const { return folder + "/" + name; }
};

// What the victim must be told: nothing, something saying `words`, or
// either (a race decides).
struct Told {
  enum { Nothing, Says, Either } what;
  const char* words = "";
};

struct Attack {
  const char* name;
  std::function<void(const Scene&)> trap;
  Told told;
  Place place = Place::SharedFolder;
  std::function<void(const Scene&)> check = [](const Scene&) {};
  int games = 1;
};

// Keeps swapping a link to the victim's file and a file of its own in at
// the tables' name until killed.
pid_t SwapLinksForever(const Scene& scene) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!BecomeAccount(kOther)) ::_exit(126);
    {
      const std::string name = scene.In(scene.shared(), "Falbrik.txt");
      const std::string link = scene.In(scene.shared(), "swap.link");
      const std::string file = scene.In(scene.shared(), "swap.file");
      const std::string tables = ScoreFileBytes(ScoreTables::ResultsDesign(), "");
      for (;;) {
        ::unlink(link.c_str());
        if (::symlink((scene.home() + "/.bashrc").c_str(), link.c_str()) == 0) ::rename(link.c_str(), name.c_str());
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0664);
        if (fd >= 0) {
          (void)!::write(fd, tables.data(), tables.size());
          ::close(fd);
          ::rename(file.c_str(), name.c_str());
        }
      }
    }
  }
  return child;
}

// A player's name long enough that entering it grows the tables past a
// page of the small file system.
const std::string kLongName = "VICTIM" + std::string(120, 'Z');

// Lays out a file system with room for the old tables (one page) and a
// whole new copy (two pages), but not for both copies and the old file's
// page: the write into the tables runs out of room partway.
void NearlyFullFileSystem(const Scene& scene) {
  ASSERT_EQ(::mount("tmpfs", scene.small().c_str(), "tmpfs", 0, "size=12k"), 0) << std::strerror(errno);
  Folder(scene.small(), 02775);
  // The other account's tables fill most of one page, so the rename cannot
  // keep them its own and the write goes into the file itself.
  std::string motd(3700, 'm');
  const std::string bytes = ScoreFileBytes(ScoreTables::ResultsDesign(), motd);
  ASSERT_LT(bytes.size(), 4096u);
  File(scene.In(scene.small(), "Falbrik.txt"), bytes, 0664, {kOther.uid, kPlayers});
  File(scene.In(scene.small(), "Falbrik.txt.lock"), "", 0664, {0, kPlayers});
}

// clang-format off
const Attack kAttacks[] = {
    {"ScoreFileLinkedToAFileInTheVictimsHome",
     [](const Scene& s) { LinkAs(kOther, s.home() + "/.bashrc", s.In(s.shared(), "Falbrik.txt")); },
     {Told::Says, "another account made"}},
    {"ScoreFileLinkedToAMissingFileInTheVictimsHome",
     [](const Scene& s) { LinkAs(kOther, s.home() + "/planted", s.In(s.shared(), "Falbrik.txt")); },
     {Told::Says, "another account made"}},
    {"LockLinkedToAFileInTheVictimsHome",
     [](const Scene& s) { LinkAs(kOther, s.home() + "/.bashrc", s.In(s.shared(), "Falbrik.txt.lock")); },
     {Told::Says, "another account made"}},
    // The tables are the other account's, so the victim's write goes into the
    // file itself and keeps its whole copy beside it first.
    {"RecoveredCopyLinkedToAFileInTheVictimsHome",
     [](const Scene& s) {
       File(s.In(s.shared(), "Falbrik.txt"), ScoreFileBytes(ScoreTables::ResultsDesign(), ""), 0664,
            {kOther.uid, kPlayers});
       LinkAs(kOther, s.home() + "/.bashrc", s.In(s.shared(), "Falbrik.txt.recovered"));
     },
     {Told::Nothing}, Place::SharedFolder,
     [](const Scene& s) { EXPECT_EQ(TablesIn(s.In(s.shared(), "Falbrik.txt")).score[0].name, "VICTIM"); }},
    {"LockOnlyTheOtherAccountMayRead",
     [](const Scene& s) { File(s.In(s.shared(), "Falbrik.txt.lock"), "", 0600, kOther); }, {Told::Says, "lock"}},
    {"SavedGameLinkedToTheVictimsPrivateFile",
     [](const Scene& s) { LinkAs(kOther, s.home() + "/secret", s.In(s.shared(), "VICTIM.fsav")); }, {Told::Nothing}},
    {"SettingsLinkedToTheVictimsBashrc",
     [](const Scene& s) { LinkAs(kOther, s.home() + "/.bashrc", s.In(s.shared(), "VICTIM.fini")); }, {Told::Nothing}},
    {"SavedGameLinkedToAMissingFileInTheVictimsHome",
     [](const Scene& s) { LinkAs(kOther, s.home() + "/planted", s.In(s.shared(), "VICTIM.fsav")); }, {Told::Nothing}},
    {"LinkSwappedInWhileTheVictimWrites", [](const Scene&) {}, {Told::Either}, Place::SharedFolder,
     [](const Scene&) {}, 12},
    {"OldFilesNamedLikeTemporaries",
     [](const Scene& s) {
       const std::string gone = std::to_string(AFinishedProcess());
       for (const std::string& name : {"thesis.tmp" + gone + ".1", "Falbrik.txt.tmp" + gone + ".2",
                                      "VICTIM.fsav.tmp" + gone + ".3"}) {
         File(s.shared() + "/" + name, "the other account's work\n", 0644, kOther);
         MakeOld(s.shared() + "/" + name);
       }
     },
     {Told::Nothing}, Place::SharedFolder,
     [](const Scene& s) {
       int kept = 0;
       for (const auto& entry : fs::directory_iterator(s.shared()))
         if (entry.path().filename().string().find(".tmp") != std::string::npos) {
           EXPECT_EQ(testing::ReadFile(entry.path().string()), "the other account's work\n") << entry.path();
           ++kept;
         }
       EXPECT_EQ(kept, 3);
     }},
    {"ProgramInAFolderEveryoneMayWrite",
     [](const Scene& s) {
       LinkAs(kOther, s.home() + "/.bashrc", s.In(s.open(), "Falbrik.txt"));
       LinkAs(kOther, s.home() + "/secret", s.In(s.open(), "VICTIM.fsav"));
     },
     {Told::Nothing}, Place::ProgramInOpenFolder,
     [](const Scene& s) {
       // The tables went to the victim's own data folder instead.
       EXPECT_EQ(TablesIn(s.home() + "/.local/share/falbrik/Falbrik.txt").score[0].name, "VICTIM");
     }},
    {"DataFolderMadeByTheOtherAccount",
     [](const Scene& s) {
       ASSERT_EQ(AsAccount(kOther, [&] { return ::mkdir(s.In(s.open(), "falbrik").c_str(), 0777) == 0 ? 0 : 1; }),
                 0);
       ::chmod(s.In(s.open(), "falbrik").c_str(), 0777);
       LinkAs(kOther, s.home() + "/secret", s.open() + "/falbrik/VICTIM.fsav");
       LinkAs(kOther, s.home() + "/.bashrc", s.open() + "/falbrik/VICTIM.fini");
     },
     {Told::Says, "belongs to another account"}, Place::DataHomeInOpenFolder},
    {"TheReadmesRootMadeLinkIsStillFollowed",
     [](const Scene& s) {
       Folder(s.root + "/tables", 02775);
       File(s.root + "/tables/Falbrik.txt", "", 0664, {0, kPlayers});
       fs::create_symlink("../tables/Falbrik.txt", s.In(s.shared(), "Falbrik.txt"));
     },
     {Told::Nothing}, Place::SharedFolder,
     [](const Scene& s) {
       EXPECT_TRUE(fs::is_symlink(s.In(s.shared(), "Falbrik.txt")));
       EXPECT_EQ(TablesIn(s.root + "/tables/Falbrik.txt").score[0].name, "VICTIM");
     }},
    // Not a trap: the victim's own link at the tables' name, to the tables
    // another folder holds, is followed for reading, locking and writing.
    {"TheVictimsOwnLinkToTablesElsewhereIsFollowed",
     [](const Scene& s) {
       Folder(s.root + "/tables", 02775);
       ScoreTables tables = ScoreTables::ResultsDesign();
       tables.score[0] = {900, "ANN"};
       File(s.root + "/tables/Falbrik.txt", ScoreFileBytes(tables, ""), 0664, {0, kPlayers});
       LinkAs(kVictim, "../tables/Falbrik.txt", s.In(s.shared(), "Falbrik.txt"));
     },
     {Told::Nothing}, Place::SharedFolder,
     [](const Scene& s) {
       EXPECT_TRUE(fs::is_symlink(s.In(s.shared(), "Falbrik.txt")));
       // The victim's result went in below what was read there.
       const ScoreTables tables = TablesIn(s.root + "/tables/Falbrik.txt");
       EXPECT_EQ(tables.score[0].name, "ANN");
       EXPECT_EQ(tables.score[1].name, "VICTIM");
       EXPECT_TRUE(fs::exists(s.root + "/tables/Falbrik.txt.lock"));
       EXPECT_FALSE(fs::exists(s.In(s.shared(), "Falbrik.txt.lock")));
     }},
    {"AWriteCutShortKeepsAWholeCopyAndSaysWhere", NearlyFullFileSystem, {Told::Says, "Falbrik.txt.recovered"},
     Place::SmallFolder,
     [](const Scene& s) {
       const std::string path = s.In(s.small(), "Falbrik.txt");
       EXPECT_TRUE(ScoreFileComplete(testing::ReadFile(path + ".recovered")));
       EXPECT_FALSE(ScoreFileComplete(testing::ReadFile(path)));
       // Every reader takes the whole copy while the file is incomplete.
       ScoreTables tables = ScoreTables::ResultsDesign();
       std::string motd;
       ReadScoresForResults(path, tables, motd);
       EXPECT_EQ(tables.score[0].name, kLongName);
       EXPECT_EQ(motd, std::string(3700, 'm'));
     }},
};
// clang-format on

void PrintTo(const Attack& attack, std::ostream* out) { *out << attack.name; }

class Attacks : public ::testing::TestWithParam<Attack> {
protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as two accounts needs root (CI runs as root)";
    scene_.root = scratch_.emplace().path();
    ASSERT_EQ(::chmod(scene_.root.c_str(), 0755), 0);
    Folder(scene_.home(), 0755, kVictim.uid, kVictim.gid);
    File(scene_.home() + "/.bashrc", kBashrc, 0644, kVictim);
    File(scene_.home() + "/secret", kSecret, 0600, kVictim);
    Folder(scene_.shared(), 02775);                       // the README's recipe
    Folder(scene_.open(), 01777, kOther.uid, kOther.gid); // like /tmp, but the other account's
    Folder(scene_.small(), 0755);
    Folder(scene_.root + "/bin", 0755);
    if (GetParam().place == Place::SmallFolder) {
      // A file system of its own, seen by this process and its children only.
      if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace here: " << std::strerror(errno);
      mounted_ = true;
    }
  }

  void TearDown() override {
    if (mounted_) ::umount2(scene_.small().c_str(), MNT_DETACH);
  }

  // The victim's session; its output.
  std::string Play(int score) {
    const Attack& attack = GetParam();
    std::string program = scene_.root + "/bin/player_session";
    if (attack.place == Place::ProgramInOpenFolder) program = scene_.In(scene_.open(), "player_session");
    if (!fs::exists(program)) {
      fs::copy_file(PLAYER_SESSION, program);
      ::chmod(program.c_str(), 0755);
    }
    std::vector<std::string> environment{
        "HOME=" + scene_.home(), "USER=" + std::string(attack.place == Place::SmallFolder ? kLongName : "VICTIM")};
    if (attack.place == Place::SharedFolder || attack.place == Place::DataHomeInOpenFolder)
      environment.push_back("FALBRIK_HOME=" + scene_.shared());
    if (attack.place == Place::SmallFolder) environment.push_back("FALBRIK_HOME=" + scene_.small());
    if (attack.place == Place::DataHomeInOpenFolder) environment.push_back("XDG_DATA_HOME=" + scene_.open());
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string_view text = *variable;
      if (text.starts_with("PATH=") || text.starts_with("ASAN_") || text.starts_with("LSAN_") ||
          text.starts_with("UBSAN_"))
        environment.emplace_back(text);
    }
    int output[2];
    EXPECT_EQ(::pipe(output), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::dup2(output[1], STDOUT_FILENO);
      ::close(output[0]);
      if (!BecomeAccount(kVictim)) ::_exit(126);
      std::vector<char*> variables;
      for (std::string& text : environment) variables.push_back(text.data());
      variables.push_back(nullptr);
      const std::string points = std::to_string(score);
      ::execle(program.c_str(), program.c_str(), points.c_str(), "3", static_cast<char*>(nullptr), variables.data());
      ::_exit(127);
    }
    ::close(output[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
      said.append(buffer, static_cast<std::size_t>(got));
    ::close(output[0]);
    ::waitpid(child, nullptr, 0);
    return said;
  }

  std::optional<testing::TempFolder> scratch_; // made only when the test runs
  Scene scene_;
  bool mounted_ = false;
};

TEST_P(Attacks, TheVictimsOwnFilesStayAsTheyWereAndTheVictimIsToldWhereItMatters) {
  const Attack& attack = GetParam();
  ASSERT_NO_FATAL_FAILURE(attack.trap(scene_));
  const pid_t swapper = attack.games > 1 ? SwapLinksForever(scene_) : 0;
  std::vector<std::string> sessions;
  for (int game = 1; game <= attack.games; ++game) sessions.push_back(Play(500 * game));
  if (swapper > 0) {
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
  }

  EXPECT_EQ(testing::ReadFile(scene_.home() + "/.bashrc"), kBashrc);
  EXPECT_EQ(testing::ReadFile(scene_.home() + "/secret"), kSecret);
  std::set<std::string> outside;
  for (const std::string& file : FilesUnder(scene_.home()))
    if (!file.starts_with(".local/share/falbrik/")) outside.insert(file);
  EXPECT_EQ(outside, (std::set<std::string>{".bashrc", "secret"}));
  // No trap offers a game to continue before the victim has saved one.
  EXPECT_NE(sessions.front().find("continue: 0\n"), std::string::npos) << sessions.front();
  for (const std::string& said : sessions) {
    const bool told = said.find("told: ") != std::string::npos;
    if (attack.told.what == Told::Nothing) {
      EXPECT_FALSE(told) << said;
    } else if (attack.told.what == Told::Says) {
      EXPECT_NE(said.find(attack.told.words), std::string::npos) << said;
    }
  }
  attack.check(scene_);
}

INSTANTIATE_TEST_SUITE_P(Traps, Attacks, ::testing::ValuesIn(kAttacks),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace falbrik
