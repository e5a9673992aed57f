// Another player of the group gets first to a name that the victim's game
// touches in the records' folder beside the tables: the folder itself, the
// victim's record, the record of an entry that has left the tables, the
// temporary the victim's record is written to. Whatever that player put
// there, the victim's own files stay byte for byte as they were, nothing is
// followed, the trap stays as it was (unless it is a record file of an
// entry gone), and the victim's result stands in the tables.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "storage/record_writer.h"
#include "storage/score_board.h"
#include "storage/score_lock.h"
#include "storage/table_records.h"
#include "storage/temporary_file.h"
#include "storage/temporary_name.h"
#include "support/accounts.h"
#include "test_files.h"

namespace falbrik {
namespace {

namespace fs = std::filesystem;
using testing::Account;
using testing::ReadFile;

constexpr Account kVictim{61041, 61041};
constexpr Account kOther{61042, 61042};
constexpr gid_t kPlayers = testing::kPlayersGroup;
constexpr const char* kSecret = "the victim's own secret\n";
constexpr const char* kOthersOwn = "the other player's own\n";

enum class Target {
  Folder,     // Falbrik.records
  Record,     // the victim's record in the score table
  LeftRecord, // the record of an entry that stands in no table
  Temporary,  // the temporaries the victim's records are written to
};

enum class Trap {
  LinkToVictimsFile, // a symbolic link to the victim's file (or folder)
  Folder,            // a folder of the other player's, with a file in it
  OpenFolder,        // the same, writable by every account
  Fifo,
  PrivateFile, // a 0600 file of the other player's
  TwoLinks,    // a second name of the victim's file
  LookAlike,   // a file at a name that only looks like the target
  // A file every account may write, in the other player's own group, and
  // a link to the victim's file where a write into it in place would keep
  // its whole copy.
  OpenFileBesideALink,
};

struct Scene {
  std::string root;
  std::string shared() const { return root + "/shared"; }
  std::string scorePath() const { return shared() + "/Falbrik.txt"; }
  std::string records() const { return shared() + "/Falbrik.records"; }
  std::string home() const { return root + "/victim"; }
  std::string secret() const { return home() + "/secret"; }
  std::string Record(const char* table, const char* hex) const { return records() + "/" + table + "-" + hex + ".frec"; }
};

constexpr const char* kVictimHex = "56494354494d"; // VICTIM
constexpr const char* kGoneHex = "474f4e45";       // GONE, which stands in no table

std::string RecordBytes() {
  GameRecord record;
  record.player = "VICTIM";
  record.parts.push_back({42, std::nullopt, {{GameEvent::Tick, 30}, {GameEvent::End, 1}}, false});
  return GameRecordBytes(record);
}

int AsOther(const std::function<int()>& body) { return testing::RunAsAccount(kOther, body, 0); }

// What stands at `path`, as much as the victim's game could change.
std::string Snapshot(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "nothing";
  const std::string owned = " uid " + std::to_string(info.st_uid) + " mode " + std::to_string(info.st_mode & 07777) +
                            " links " + std::to_string(info.st_nlink);
  if (S_ISLNK(info.st_mode)) return "link to " + fs::read_symlink(path).string() + owned;
  if (S_ISFIFO(info.st_mode)) return "fifo" + owned;
  if (S_ISDIR(info.st_mode)) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) names.insert(entry.path().filename().string());
    std::string listing = "folder";
    for (const std::string& name : names) listing += " " + name;
    return listing + owned;
  }
  return "file " + ReadFile(path) + owned;
}

// Puts the trap at `at`, as the other player would; a link at the folder's
// name leads to the victim's home. A second name of the victim's file only
// root can give here: the kernel keeps players from linking files they
// cannot write, where it is set to.
void Plant(const Scene& scene, Trap trap, const std::string& at, bool atFolder, std::vector<std::string>& made) {
  const std::string victims = atFolder ? scene.home() : scene.secret();
  made.push_back(at);
  switch (trap) {
  case Trap::LinkToVictimsFile:
    ASSERT_EQ(AsOther([&] { return ::symlink(victims.c_str(), at.c_str()); }), 0) << at;
    return;
  case Trap::Folder:
  case Trap::OpenFolder:
    ASSERT_EQ(AsOther([&] {
                const mode_t mode = trap == Trap::OpenFolder ? 0777 : 0755;
                if (::mkdir(at.c_str(), 0700) != 0 || ::chmod(at.c_str(), mode) != 0) return 1;
                testing::WriteFile(at + "/mine", kOthersOwn);
                return 0;
              }),
              0)
        << at;
    return;
  case Trap::Fifo: ASSERT_EQ(AsOther([&] { return ::mkfifo(at.c_str(), 0666); }), 0) << at; return;
  case Trap::PrivateFile:
  case Trap::LookAlike:
    ASSERT_EQ(AsOther([&] {
                const int fd = ::open(at.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
                const bool written = fd >= 0 && ::write(fd, kOthersOwn, std::strlen(kOthersOwn)) > 0;
                return ::close(fd) == 0 && written ? 0 : 1;
              }),
              0)
        << at;
    return;
  case Trap::TwoLinks: ASSERT_EQ(::link(scene.secret().c_str(), at.c_str()), 0) << at; return;
  case Trap::OpenFileBesideALink:
    made.push_back(at + ".recovered");
    ASSERT_EQ(AsOther([&] {
                testing::WriteFile(at, kOthersOwn);
                return ::chown(at.c_str(), static_cast<uid_t>(-1), kOther.gid) == 0 && ::chmod(at.c_str(), 0666) == 0 &&
                               ::symlink(victims.c_str(), made.back().c_str()) == 0
                           ? 0
                           : 1;
              }),
              0)
        << at;
    return;
  }
}

// The counter of the next temporary this process makes: a child forked now
// makes its own from there.
unsigned NextTemporaryCounter(const std::string& folder) {
  const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY));
  std::string name;
  const Descriptor probe = CreateTemporary(fd.get(), "probe", 0600, name);
  ::unlinkat(fd.get(), name.c_str(), 0);
  return static_cast<unsigned>(std::stoul(name.substr(name.rfind('.') + 1))) + 1;
}

// The victim enters a result and keeps its records, as the game does;
// `trap` runs once the victim's process is there (its id names its
// temporaries) and before it starts. The exit code: 1 when the records
// were not kept, 2 when the victim's record does not read back, 4 when the
// result did not enter both tables.
int VictimPlays(const Scene& scene, const std::function<void(pid_t, unsigned)>& trap) {
  const unsigned counter = NextTemporaryCounter(scene.root);
  int go[2];
  if (::pipe(go) != 0) return -1;
  const pid_t victim = ::fork();
  if (victim == 0) {
    ::close(go[1]);
    char ready = 0;
    if (!testing::BecomeAccount(kVictim) || ::read(go[0], &ready, 1) != 1) ::_exit(126);
    ScoreTables tables = ScoreTables::ResultsDesign();
    std::string motd;
    EnteredTables entered;
    FileResult entering = FileResult::Failed("not entered");
    FileResult keeping = FileResult::Done();
    const FileResult locked = WithScoreFileLocked(scene.scorePath(), [&] {
      entering = ScoreBoard(scene.scorePath()).EnterResult("VICTIM", 5000, 50, tables, motd, entered);
      if (entering) keeping = KeepTableRecords(scene.scorePath(), tables, RecordText("VICTIM"), entered, RecordBytes());
    });
    std::optional<GameRecord> record;
    const bool readBack = ReadTableRecord(scene.scorePath(), KeptTable::Score, "VICTIM", record).ok() && record &&
                          GameRecordBytes(*record) == RecordBytes();
    const bool enteredBoth = locked && entering && entered == EnteredTables{true, true};
    ::_exit((keeping ? 0 : 1) | (readBack ? 0 : 2) | (enteredBoth ? 0 : 4));
  }
  ::close(go[0]);
  if (victim > 0) trap(victim, counter);
  const bool started = ::write(go[1], "x", 1) == 1;
  ::close(go[1]);
  int status = 0;
  if (victim < 0 || ::waitpid(victim, &status, 0) != victim || !started || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct Attack {
  const char* name;
  Target target;
  Trap trap;
  bool kept;            // the victim's records are kept all the same
  bool removed = false; // the trap goes: a record file of an entry gone
};

class TableRecordsAttack : public ::testing::TestWithParam<Attack> {};

TEST_P(TableRecordsAttack, TheVictimsFilesStayNothingIsFollowedAndTheResultStands) {
  if (::geteuid() != 0) GTEST_SKIP() << "playing as two accounts of a group needs root";
  const Attack& attack = GetParam();
  testing::TempFolder folder;
  const Scene scene{folder.path()};
  ::chmod(scene.root.c_str(), 0755);
  ASSERT_EQ(::mkdir(scene.shared().c_str(), 0700), 0);
  ASSERT_EQ(::chown(scene.shared().c_str(), 0, kPlayers), 0);
  ASSERT_EQ(::chmod(scene.shared().c_str(), 02775), 0);
  ASSERT_EQ(::mkdir(scene.home().c_str(), 0700), 0);
  testing::WriteFile(scene.secret(), kSecret);
  ASSERT_EQ(::chmod(scene.secret().c_str(), 0600), 0);
  ASSERT_EQ(::chown(scene.secret().c_str(), kVictim.uid, kVictim.gid), 0);
  ASSERT_EQ(::chown(scene.home().c_str(), kVictim.uid, kVictim.gid), 0);
  // Anywhere but at the folder's own name, the other player made the
  // records' folder, as any player of the group may: its links would be
  // trusted as the folder owner's, were a record's name followed at all.
  if (attack.target != Target::Folder) {
    ASSERT_EQ(AsOther([&] { return ::mkdir(scene.records().c_str(), 02775); }), 0);
  }

  // The traps and the victim's files as they stood once the traps were
  // set, before the victim's game started.
  std::vector<std::pair<std::string, std::string>> traps;
  std::string home;
  std::string secret;
  const int code = VictimPlays(scene, [&](pid_t victim, unsigned counter) {
    // The look-alike differs only in the case of its hex: the one spelling
    // that no entry's record has.
    const bool alike = attack.trap == Trap::LookAlike;
    const char* victimHex = alike ? "56494354494D" : kVictimHex;
    std::vector<std::string> names;
    switch (attack.target) {
    case Target::Folder: names.push_back(alike ? scene.shared() + "/Falbrik.Records" : scene.records()); break;
    case Target::Record: names.push_back(scene.Record("score", victimHex)); break;
    case Target::LeftRecord: names.push_back(scene.Record("score", alike ? "474F4E45" : kGoneHex)); break;
    case Target::Temporary:
      for (const char* table : {"score", "lines"})
        for (unsigned next = counter; next < counter + 8; ++next)
          names.push_back(TemporaryName(scene.Record(table, victimHex), victim, next));
      break;
    }
    std::vector<std::string> made;
    for (const std::string& name : names) Plant(scene, attack.trap, name, attack.target == Target::Folder, made);
    for (const std::string& name : made) traps.emplace_back(name, Snapshot(name));
    home = Snapshot(scene.home());
    secret = Snapshot(scene.secret());
  });
  ASSERT_FALSE(traps.empty());

  EXPECT_EQ(code, attack.kept ? 0 : 1 | 2) << "1: not kept, 2: not read back, 4: not entered";
  EXPECT_EQ(ReadFile(scene.secret()), kSecret);
  EXPECT_EQ(Snapshot(scene.secret()), secret);
  EXPECT_EQ(Snapshot(scene.home()), home);
  for (const auto& [name, before] : traps) EXPECT_EQ(Snapshot(name), attack.removed ? "nothing" : before) << name;
  if (attack.kept) {
    EXPECT_EQ(ReadFile(scene.Record("score", kVictimHex)), RecordBytes());
    EXPECT_EQ(ReadFile(scene.Record("lines", kVictimHex)), RecordBytes());
  }
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(ReadFile(scene.scorePath()), tables, motd);
  EXPECT_EQ(tables.score[0].name, "VICTIM");
  EXPECT_EQ(tables.lines[0].name, "VICTIM");
}

// clang-format off
const Attack kAttacks[] = {
    {"FolderIsALinkToTheVictimsHome",          Target::Folder,     Trap::LinkToVictimsFile, false},
    {"FolderIsTheOtherPlayers",                Target::Folder,     Trap::Folder,            false},
    {"FolderIsWritableByEveryAccount",         Target::Folder,     Trap::OpenFolder,        false},
    {"FolderIsAFifo",                          Target::Folder,     Trap::Fifo,              false},
    {"FolderIsAPrivateFile",                   Target::Folder,     Trap::PrivateFile,       false},
    {"FolderIsASecondNameOfTheVictimsFile",    Target::Folder,     Trap::TwoLinks,          false},
    {"FolderHasALookAlike",                    Target::Folder,     Trap::LookAlike,         true},
    {"RecordIsALinkToTheVictimsFile",          Target::Record,     Trap::LinkToVictimsFile, false},
    {"RecordIsAFolder",                        Target::Record,     Trap::Folder,            false},
    {"RecordIsAFifo",                          Target::Record,     Trap::Fifo,              false},
    {"RecordIsThePrivateFileOfTheOtherPlayer", Target::Record,     Trap::PrivateFile,       false},
    {"RecordIsASecondNameOfTheVictimsFile",    Target::Record,     Trap::TwoLinks,          false},
    {"RecordHasALookAlike",                    Target::Record,     Trap::LookAlike,         true},
    // A rename cannot give the victim's record the other player's group: it
    // is never written in place instead, through the copy's trusted link.
    {"RecordIsWritableByAllInAnotherGroup",    Target::Record,     Trap::OpenFileBesideALink, false},
    {"LeftRecordIsALinkToTheVictimsFile",      Target::LeftRecord, Trap::LinkToVictimsFile, true},
    {"LeftRecordIsAFolder",                    Target::LeftRecord, Trap::Folder,            true},
    {"LeftRecordIsAFifo",                      Target::LeftRecord, Trap::Fifo,              true},
    {"LeftRecordIsAPrivateFileAndGoes",        Target::LeftRecord, Trap::PrivateFile,       true, true},
    {"LeftRecordIsASecondNameOfTheVictimsFile",Target::LeftRecord, Trap::TwoLinks,          true},
    {"LeftRecordHasALookAlike",                Target::LeftRecord, Trap::LookAlike,         true},
    {"TemporaryIsALinkToTheVictimsFile",       Target::Temporary,  Trap::LinkToVictimsFile, true},
    {"TemporaryIsAFolder",                     Target::Temporary,  Trap::Folder,            true},
    {"TemporaryIsAFifo",                       Target::Temporary,  Trap::Fifo,              true},
    {"TemporaryIsAPrivateFile",                Target::Temporary,  Trap::PrivateFile,       true},
    {"TemporaryIsASecondNameOfTheVictimsFile", Target::Temporary,  Trap::TwoLinks,          true},
    {"TemporaryHasALookAlike",                 Target::Temporary,  Trap::LookAlike,         true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Traps, TableRecordsAttack, ::testing::ValuesIn(kAttacks),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace falbrik
