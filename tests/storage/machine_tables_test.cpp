// The machine's tables: played into only through a keeper installed to run
// as its own account, and shown only when they are that account's work.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "storage/app_folder.h"
#include "storage/machine_tables.h"
#include "storage/score_file.h"
#include "test_files.h"

namespace falbrik {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Set-user-id must be on and other accounts must be allowed to run the file: 04711 counts, 04750
// does not, as its last digit gives others nothing. Set-group-id neither suffices nor hurts, as
// 02755 and 06755 show.
TEST(MachineTables, TheKeeperBesideTheProgramRunsAsItsOwnAccount) {
  const struct {
    const char* name;
    mode_t mode;
    bool folder;
    bool counts;
  } cases[] = {
      {"set-user-id and set-group-id, as installed", 06755, false, true},
      {"set-user-id", 04755, false, true},
      {"set-user-id, others may only run it", 04711, false, true},
      {"set-group-id alone: it would run as its caller", 02755, false, false},
      {"no set-id bit", 0755, false, false},
      {"set-user-id, not for other accounts", 04750, false, false},
      {"a folder at its name", 04755, true, false},
  };
  for (const auto& c : cases) {
    TempFolder program;
    const std::string keeper = program.File(kKeeperProgramName);
    // The folder gets the same 04755 as an accepted keeper, so only its file type can be what
    // refuses it.
    if (c.folder)
      fs::create_directory(keeper);
    else
      WriteFile(keeper, "#!/bin/sh\n");
    // The mode is set last: the umask limits the mode a new file gets, and writing to a file can
    // clear its set-id bits.
    ASSERT_EQ(::chmod(keeper.c_str(), c.mode), 0) << c.name;
    EXPECT_EQ(KeeperBeside(program.path()), c.counts) << c.name;
  }
  TempFolder empty;
  EXPECT_FALSE(KeeperBeside(empty.path())) << "no keeper";
}

// Tables as the keeper writes them, with a message a stranger would like
// every player to see.
ScoreTables KeepersTables() {
  ScoreTables tables = ScoreTables::ResultsDesign();
  tables.score[0] = {900, "ANN"};
  return tables;
}
const std::string kMotd = "Type your password at this address";

// Members are built in the order they are declared, so both folders exist before path and keepers
// are named from them. The constructor writes only keepers, outside the folder being judged; each
// test lays its own object at path or leaves it missing.
struct MachineTablesFile : ::testing::Test {
  MachineTablesFile() { WriteFile(keepers, ScoreFileBytes(KeepersTables(), kMotd)); }

  TempFolder folder; // its owner stands for the keeper's account
  TempFolder elsewhere;
  const std::string path = folder.File("Falbrik.txt");
  const std::string keepers = elsewhere.File("keepers");
};

TEST_F(MachineTablesFile, OnlyTheFolderOwnersOwnFileIsBelieved) {
  const struct {
    const char* name;
    std::function<void()> lay;
    // For a refused case, a fragment that the reason must contain.
    const char* why; // nullptr: believed
    bool rootOnly = false;
  } cases[] = {
      {"the keeper's own file", [&] { fs::copy_file(keepers, path); }, nullptr},
      {"a symbolic link to the keeper's tables", [&] { fs::create_symlink(keepers, path); }, "symbolic link"},
      {"a second name of a file", [&] { fs::create_hard_link(keepers, path); }, "other names"},
      {"a file the group may write",
       [&] {
         fs::copy_file(keepers, path);
         ::chmod(path.c_str(), 0664);
       },
       "other accounts"},
      {"a file others may write",
       [&] {
         fs::copy_file(keepers, path);
         ::chmod(path.c_str(), 0646);
       },
       "other accounts"},
      {"a folder at the name", [&] { fs::create_directory(path); }, "not a regular file"},
      {"a pipe at the name, which must not hang the reader", [&] { ::mkfifo(path.c_str(), 0644); },
       "not a regular file"},
      {"in a folder the group may write",
       [&] {
         fs::copy_file(keepers, path);
         ::chmod(folder.path().c_str(), 0775);
       },
       "other accounts"},
      {"another account's file",
       [&] {
         fs::copy_file(keepers, path);
         ASSERT_EQ(::chown(path.c_str(), 61099, 61099), 0);
       },
       "owner of its folder", true},
  };
  for (const auto& c : cases) {
    if (c.rootOnly && ::geteuid() != 0) continue; // only root gives a file away
    // The cases share one folder, so each starts by undoing the last. remove_all takes away a
    // file, pipe or folder, and of a link only the link, not keepers; the chmod after it takes
    // back the 0775 of the group's folder.
    fs::remove_all(path);
    ::chmod(folder.path().c_str(), 0700);
    c.lay();
    std::optional<std::string> bytes;
    // The plain reader and the one for the results see the same object and must agree, on success
    // or on the very reason for a refusal.
    const FileResult read = ReadMachineTables(path, bytes);
    ScoreTables tables = ScoreTables::ResultsDesign();
    std::string motd;
    const FileResult shown = ReadTablesForResults(path, tables, motd, TablesAccess::ReadOnly);
    if (c.why == nullptr) {
      EXPECT_TRUE(read) << c.name << ": " << read.reason();
      EXPECT_EQ(bytes, ReadFile(keepers)) << c.name;
      EXPECT_TRUE(shown) << c.name;
      EXPECT_EQ(TableCaption(tables.score[0]), "900") << c.name;
      EXPECT_EQ(tables.score[0].name, "ANN") << c.name;
      EXPECT_EQ(motd, kMotd) << c.name;
      continue;
    }
    EXPECT_FALSE(read) << c.name;
    EXPECT_NE(read.reason().find(c.why), std::string::npos) << c.name << ": " << read.reason();
    // A refusal leaves every output as it was: no bytes, tables still at their design, an empty
    // message.
    EXPECT_EQ(bytes, std::nullopt) << c.name;
    EXPECT_EQ(shown.reason(), read.reason()) << c.name;
    EXPECT_EQ(tables, ScoreTables::ResultsDesign()) << c.name;
    EXPECT_EQ(motd, "") << c.name;
    // The game's reader starts from tables of another design and must give back nothing and leave
    // those alone too.
    ScoreTables game = ScoreTables::GameDesign();
    EXPECT_EQ(ReadScoresForGame(path, game, motd, TablesAccess::ReadOnly), std::nullopt) << c.name;
    EXPECT_EQ(game, ScoreTables::GameDesign()) << c.name;
    // Both link cases lead to keepers, so a write through path would show up here.
    EXPECT_EQ(ReadFile(keepers), ScoreFileBytes(KeepersTables(), kMotd)) << c.name;
  }
}

TEST_F(MachineTablesFile, NoFileIsEmptyTablesAndNothingToTell) {
  std::optional<std::string> bytes;
  // A missing file is a success without bytes. Since a refusal leaves bytes empty too, only the
  // result tells the two apart.
  EXPECT_TRUE(ReadMachineTables(path, bytes));
  EXPECT_EQ(bytes, std::nullopt);
  // A missing folder on the way counts as a missing file.
  EXPECT_TRUE(ReadMachineTables(folder.File("gone/Falbrik.txt"), bytes));
  EXPECT_FALSE(testing::Exists(path)); // reading never makes it
}

// The keeper replaces its tables only by a rename, so a copy beside them is
// no one's whole tables: whoever left it, it is never read.
TEST_F(MachineTablesFile, NoCopyBesideTheTablesIsRead) {
  const std::string whole = ScoreFileBytes(KeepersTables(), kMotd);
  // Cutting the bytes in half keeps the first score but loses the message. An empty message after
  // the read, instead of "from the copy", shows that the whole copy beside it was not used to fill
  // the gap.
  WriteFile(path, whole.substr(0, whole.size() / 2));
  WriteFile(path + ".recovered", ScoreFileBytes(ScoreTables::ResultsDesign(), "from the copy"));
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  EXPECT_TRUE(ReadTablesForResults(path, tables, motd, TablesAccess::ReadOnly));
  EXPECT_EQ(motd, "");
  EXPECT_EQ(tables.score[0].name, "ANN");
}

} // namespace
} // namespace falbrik
