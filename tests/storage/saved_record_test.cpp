// The game record kept beside a saved game: its name, its writing and
// removal, and that only the player's own file is ever read or removed.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "storage/saved_game.h"
#include "storage/saved_record.h"
#include "test_files.h"

namespace falbrik {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// A record of `ticks` ticks in runs of one, so that its length follows them.
GameRecord RecordOf(int ticks) {
  RecordPart part{7, std::nullopt, {}, true};
  for (int n = 0; n < ticks; ++n) part.runs.push_back({n % 2 ? GameEvent::Tick : GameEvent::Left, 1});
  return {"ANN", std::nullopt, {part}};
}

TEST(SavedRecord, StandsBesideTheSavedGameUnderItsOwnExtension) {
  const struct {
    const char* savedGame;
    const char* record;
  } cases[] = {
      {"/home/ann/.falbrik/ANN.fsav", "/home/ann/.falbrik/ANN.frec"},
      {"ANN.fsav", "ANN.frec"},
      {".fsav", ".frec"},
      {"/games/ANN", "/games/ANN.frec"},
      {"/games/ANN.fsav.old", "/games/ANN.fsav.old.frec"},
      {"/games/ANN.FSAV", "/games/ANN.FSAV.frec"},
      {"/games.fsav/ANN", "/games.fsav/ANN.frec"},
  };
  for (const auto& c : cases) EXPECT_EQ(RecordPathBeside(c.savedGame), c.record) << c.savedGame;
}

TEST(SavedRecord, IsKeptForThePlayerAloneAndReadsBackAsKept) {
  TempFolder folder;
  const std::string savedGame = folder.File("ANN.fsav");
  EXPECT_EQ(RecordBeside(savedGame), std::nullopt);
  ASSERT_TRUE(KeepRecordBeside(savedGame, RecordOf(3)));
  ASSERT_TRUE(KeepRecordBeside(savedGame, RecordOf(5))); // over the older one
  EXPECT_EQ(RecordBeside(savedGame), RecordOf(5));
  EXPECT_EQ(ReadFile(folder.File("ANN.frec")), GameRecordBytes(RecordOf(5)));
  struct stat info {};
  ASSERT_EQ(::stat(folder.File("ANN.frec").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A game whose record is not whole keeps none: the old one goes, so that
// no record stands beside a game it does not hold.
TEST(SavedRecord, NoRecordRemovesTheOldOne) {
  TempFolder folder;
  const std::string savedGame = folder.File("ANN.fsav");
  EXPECT_TRUE(KeepRecordBeside(savedGame, std::nullopt)); // none there: no failure
  ASSERT_TRUE(KeepRecordBeside(savedGame, RecordOf(3)));
  EXPECT_TRUE(KeepRecordBeside(savedGame, std::nullopt));
  EXPECT_FALSE(Exists(folder.File("ANN.frec")));
}

TEST(SavedRecord, ARecordThatCannotBeWrittenFailsSayingWhere) {
  TempFolder folder;
  ASSERT_TRUE(std::filesystem::create_directory(folder.File("ANN.frec")));
  const FileResult kept = KeepRecordBeside(folder.File("ANN.fsav"), RecordOf(3));
  EXPECT_FALSE(kept);
  EXPECT_NE(kept.reason().find("ANN.frec"), std::string::npos) << kept.reason();
}

// The saved game beside it was replaced already: when the new record
// cannot be written (here it is larger than the files this process may
// write), the old one, of another game, must not stay.
TEST(SavedRecord, ARecordThatFailsToBeWrittenLeavesNoOldOneStanding) {
  TempFolder folder;
  const std::string savedGame = folder.File("ANN.fsav");
  ASSERT_TRUE(KeepRecordBeside(savedGame, RecordOf(3)));
  const std::size_t limit = GameRecordBytes(RecordOf(3)).size() + 16;
  ASSERT_GT(GameRecordBytes(RecordOf(200)).size(), limit);
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{limit, limit};
    ::_exit(::setrlimit(RLIMIT_FSIZE, &small) == 0 && !KeepRecordBeside(savedGame, RecordOf(200)) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail";
  EXPECT_FALSE(Exists(folder.File("ANN.frec")));
}

// A link at the record's name, or another account's file there, is never
// read, written through or removed.
TEST(SavedRecord, OnlyThePlayersOwnFileIsEverReadOrRemoved) {
  TempFolder folder;
  const std::string elsewhere = folder.File("elsewhere");
  const std::string kept = GameRecordBytes(RecordOf(3));
  WriteFile(elsewhere, kept);
  std::filesystem::create_symlink(elsewhere, folder.File("LINK.frec"));
  std::vector<std::string> names = {"LINK"};
  if (::geteuid() == 0) {
    WriteFile(folder.File("THEIRS.frec"), kept);
    ASSERT_EQ(::chown(folder.File("THEIRS.frec").c_str(), 61001, 61001), 0);
    names.push_back("THEIRS");
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string savedGame = folder.File(name + ".fsav");
    WriteFile(savedGame, "4\r\n");
    EXPECT_EQ(RecordBeside(savedGame), std::nullopt);
    EXPECT_FALSE(KeepRecordBeside(savedGame, RecordOf(5)));
    EXPECT_TRUE(KeepRecordBeside(savedGame, std::nullopt));
    DeleteSavedGame(savedGame);
    EXPECT_FALSE(Exists(savedGame));
    EXPECT_EQ(ReadFile(folder.File(name + ".frec")), kept);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("LINK.frec")));
  EXPECT_EQ(ReadFile(elsewhere), kept);
}

TEST(SavedRecord, DeletingTheSavedGameDeletesItsRecord) {
  TempFolder folder;
  const std::string savedGame = folder.File("ANN.fsav");
  WriteFile(savedGame, "4\r\n");
  ASSERT_TRUE(KeepRecordBeside(savedGame, RecordOf(3)));
  DeleteSavedGame(savedGame);
  EXPECT_FALSE(Exists(savedGame));
  EXPECT_FALSE(Exists(folder.File("ANN.frec")));
  DeleteSavedGame(savedGame); // nothing left: no failure
}

} // namespace
} // namespace falbrik
