// Two ordinary accounts share one score folder, set up in each of the ways
// players set one up. Every result either account enters is kept, each
// player keeps one entry per table, and both accounts can still read and
// write the file afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "storage/file_io.h"
#include "storage/record_writer.h"
#include "storage/score_file.h"
#include "support/accounts.h"
#include "support/scratch_folder.h"

namespace falbrik {
namespace {

namespace fs = std::filesystem;

using testing::Account;
constexpr gid_t kPlayers = testing::kPlayersGroup;
// The two accounts differ in user and group, so neither owns what the other creates.
constexpr Account kAnn{61001, 61001};
constexpr Account kBob{61002, 61002};

// The body's result comes back as the return value, 0 meaning success. It runs apart from the test
// process, since Enter replaces the running program there.
int RunAs(const Account& account, mode_t mask, const std::function<int()>& body) {
  return testing::RunAsAccount(account, body, mask);
}

struct FolderSetup {
  const char* name;
  // Applies to the entrants, not to layOut. A file created with 0666 ends as 0644 under 022 and as
  // 0600 under 077, which shuts the other account out.
  mode_t umask;
  // Lays out the shared folder `root`/shared.
  std::function<void(const std::string& root)> layOut;
  const char* annName = "ANN";
  const char* bobName = "BOB";
};

void Folder(const std::string& path, mode_t mode, gid_t group = kPlayers) {
  fs::create_directories(path);
  // The owner and mode are set explicitly because create_directories leaves them to the test's own
  // user and umask.
  ASSERT_EQ(::chown(path.c_str(), 0, group), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// Leaves an empty file. With the default owner, root, the players reach it through the group bits
// of the mode.
void File(const std::string& path, mode_t mode, uid_t owner = 0, gid_t group = kPlayers) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0) << path;
  ::close(fd);
  ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// The setgid bit makes new files take the folder's group, whichever account creates them.
void ReadmeRecipe(const std::string& root) { Folder(root + "/shared", 02775); }

// Names the case in test listings instead of its bytes.
void PrintTo(const FolderSetup& setup, std::ostream* out) { *out << setup.name; }

// Without setgid, a new file takes its creator's own group. In the sticky folder both accounts may
// create files, but neither may rename over or delete the other's.
const FolderSetup kSetups[] = {
    {"ReadmeRecipe", 022, ReadmeRecipe},
    {"ReadmeRecipeStrictUmask", 077, ReadmeRecipe},
    {"GroupFolderWithoutSetgid", 022, [](const std::string& root) { Folder(root + "/shared", 0775); }},
    {"StickyFolder", 022, [](const std::string& root) { Folder(root + "/shared", 01777); }},
    {"FolderNotWritableFileWritable", 022,
     [](const std::string& root) {
       // Neither account can create or rename anything here, so the score file and its lock must
       // exist beforehand.
       Folder(root + "/shared", 0755, 0);
       File(root + "/shared/Falbrik.txt", 0664);
       File(root + "/shared/Falbrik.txt.lock", 0664);
     }},
    {"LockFileOfTheOtherAccount", 022,
     [](const std::string& root) {
       ReadmeRecipe(root);
       // Bob can read this lock file but not open it for writing.
       File(root + "/shared/Falbrik.txt.lock", 0644, kAnn.uid, kAnn.gid);
     }},
    {"SymbolicLinkScoreFile", 022,
     [](const std::string& root) {
       ReadmeRecipe(root);
       Folder(root + "/tables", 02775);
       File(root + "/tables/Falbrik.txt", 0664);
       // The target is resolved from the link's own folder, so it leads to
       // root/tables/Falbrik.txt.
       fs::create_symlink("../tables/Falbrik.txt", root + "/shared/Falbrik.txt");
     }},
    {"NameWithADoubleQuote", 022, ReadmeRecipe, "O\"NEIL"},
    {"NameOutsideTheCodePage", 022, ReadmeRecipe, "ANN", "\u041f\u0415\u0422\u042f"},
};

class SharedFolder : public ::testing::TestWithParam<FolderSetup> {
protected:
  void SetUp() override {
    // Skipping here also skips the test body, so scratch_ stays empty.
    if (::geteuid() != 0) GTEST_SKIP() << "acting as two accounts needs root (CI runs as root)";
    root_ = scratch_.emplace().path();
    // Both accounts must be able to pass through this folder to reach the shared one.
    ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
    // The test program's own folder may be closed to other accounts.
    entrant_ = root_ + "/score_entrant";
    fs::copy_file(SCORE_ENTRANT, entrant_);
    ASSERT_EQ(::chmod(entrant_.c_str(), 0755), 0);
  }

  // Returns the entrant's exit code, 0 when the result was entered. Lines follow from the score:
  // 300 points give 3 lines.
  int Enter(const Account& account, const std::string& player, int score) {
    const std::string folder = root_ + "/shared";
    const std::string points = std::to_string(score);
    const std::string lines = std::to_string(score / 100);
    const std::string program = entrant_;
    return RunAs(account, GetParam().umask, [&] {
      // The entrant waits for its standard input to end; /dev/null ends at once.
      const int nothing = ::open("/dev/null", O_RDONLY);
      ::dup2(nothing, STDIN_FILENO);
      ::execl(program.c_str(), program.c_str(), folder.c_str(), player.c_str(), points.c_str(), lines.c_str(),
              static_cast<char*>(nullptr));
      // Reached only when execl fails.
      return 127;
    });
  }

  std::string ScorePath() const { return root_ + "/shared/Falbrik.txt"; }

  // Reads the file afresh on each call; one that cannot be read is parsed as empty text.
  ScoreTables Tables() const {
    ScoreTables tables = ScoreTables::ResultsDesign();
    std::string motd;
    ParseScoresForResults(ReadFileBytes(ScorePath()).value_or(""), tables, motd);
    return tables;
  }

  std::optional<testing::TempFolder> scratch_; // made only when the test runs
  std::string root_;
  std::string entrant_;
};

TEST_P(SharedFolder, BothAccountsKeepEveryResultAndCanStillUseTheFile) {
  const FolderSetup& setup = GetParam();
  // A failed assertion in a layout helper leaves only that helper, so the test has to stop here
  // itself.
  ASSERT_NO_FATAL_FAILURE(setup.layOut(root_));
  const bool wasLink = fs::is_symlink(ScorePath());
  // The accounts alternate, so each must update a file the other wrote last. Scores rise, so a
  // player's second result beats the first: Ann's 300 replaces her 100.
  const struct {
    Account account;
    std::string player;
    int score;
  } entries[] = {
      {kAnn, setup.annName, 100}, {kBob, setup.bobName, 200}, {kAnn, setup.annName, 300}, {kBob, setup.bobName, 400}};

  for (const auto& entry : entries) {
    ASSERT_EQ(Enter(entry.account, entry.player, entry.score), 0) << entry.player << " " << entry.score;
    const ScoreTables tables = Tables();
    // Rows are matched by the name as stored, which can differ from the name given.
    const std::string stored = RecordText(entry.player);
    const auto rowOf = [&stored](const RankedTable& table) {
      return std::find_if(table.begin(), table.end(), [&stored](const TableEntry& e) { return e.name == stored; }) -
             table.begin();
    };
    // A name that is not found gives the table's size as its row, which the next check rejects.
    const auto row = rowOf(tables.score);
    ASSERT_LT(row, kTableEntries) << entry.player << " " << entry.score;
    EXPECT_EQ(TableCaption(tables.score[row]), std::to_string(entry.score)) << entry.player;
    const auto linesRow = rowOf(tables.lines);
    ASSERT_LT(linesRow, kTableEntries) << entry.player;
    EXPECT_EQ(TableCaption(tables.lines[linesRow]), std::to_string(entry.score / 100)) << entry.player;
    // Unused rows share the name "--------" and are exempt from the one-entry rule.
    for (const RankedTable* table : {&tables.score, &tables.lines})
      for (const TableEntry& row : *table)
        EXPECT_TRUE(row.name == "--------" ||
                    std::count_if(table->begin(), table->end(),
                                  [&row](const TableEntry& other) { return other.name == row.name; }) == 1)
            << row.name;
  }

  const std::string path = ScorePath();
  // access follows a symbolic link, so in that setup the target's permissions are tested.
  for (const Account& account : {kAnn, kBob})
    EXPECT_EQ(RunAs(account, 022, [&] { return ::access(path.c_str(), R_OK | W_OK) == 0 ? 0 : 1; }), 0)
        << "account " << account.uid;
  // Fails if saving put a regular file in the link's place.
  EXPECT_EQ(fs::is_symlink(path), wasLink);
}

// The setup's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Setups, SharedFolder, ::testing::ValuesIn(kSetups),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace falbrik
