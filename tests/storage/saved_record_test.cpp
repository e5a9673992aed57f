// The game record kept beside a saved game: its name, its writing and
// removal, and that only the player's own file is ever read or removed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
