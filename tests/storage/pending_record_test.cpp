// The record kept for the score keeper to prove later: the best-scoring
// game's of those waiting, in the player's own file and no other, removed
// once the record it holds has entered or been refused for good.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "storage/pending_record.h"
#include "support/scratch_folder.h"

namespace falbrik {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// A record whose score, as the tests' scorer reads it, is its seed.
GameRecord Game(std::uint64_t seed) {
  GameRecord record;
  RecordPart part;
  part.seed = seed;
  part.runs = {{GameEvent::Tick, 3}, {GameEvent::End, 1}};
  record.parts.push_back(part);
  return record;
}

std::int32_t ScoreOf(const GameRecord& record) { return static_cast<std::int32_t>(record.parts.at(0).seed); }

struct PendingRecordFile : ::testing::Test {
  std::optional<GameRecord> Kept() const {
    std::optional<GameRecord> kept;
    EXPECT_TRUE(ReadPendingRecord(path, kept));
    return kept;
  }
  FileResult Keep(std::uint64_t score, std::int16_t lines = 1) const {
    return KeepPendingRecord(path, Game(score), {static_cast<std::int32_t>(score), lines}, ScoreOf);
  }

  TempFolder folder; // the player's own, as mkdtemp makes it
  const std::string path = folder.File("ANN.fpend.frec");
};

TEST_F(PendingRecordFile, TheBestScoringGameIsKeptAndForgottenOnceItsRecordIsDone) {
  EXPECT_EQ(Kept(), std::nullopt);
  ASSERT_TRUE(Keep(700));
  EXPECT_EQ(ReadFile(path), GameRecordBytes(Game(700)));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const struct {
    std::uint64_t score;
    std::int16_t lines;
    std::uint64_t kept;
  } keepings[] = {
      {500, 9, 700}, // scores less, whatever its lines
      {700, 1, 700}, // scores the same: the one kept first stays
      {0, 0, 700},   // nothing a table would take
      {900, 0, 900},
  };
  for (const auto& k : keepings) {
    ASSERT_TRUE(Keep(k.score, k.lines)) << k.score;
    EXPECT_EQ(Kept(), Game(k.kept)) << k.score;
  }

  // A better record kept by another copy after this one sent its own stays.
  ASSERT_TRUE(ForgetPendingRecord(path, Game(700)));
  EXPECT_EQ(Kept(), Game(900));
  ASSERT_TRUE(ForgetPendingRecord(path, Game(900)));
  EXPECT_FALSE(testing::Exists(path));
  EXPECT_TRUE(ForgetPendingRecord(path, Game(900)));
}

TEST_F(PendingRecordFile, AFileThatHoldsNoRecordIsToldAndGivesWayToTheNextKept) {
  WriteFile(path, "Falbrik game record 1\npart 01\n");
  std::optional<GameRecord> kept;
  const FileResult read = ReadPendingRecord(path, kept);
  EXPECT_FALSE(read);
  EXPECT_NE(read.reason().find(path), std::string::npos) << read.reason();
  EXPECT_NE(read.reason().find("line 2"), std::string::npos) << read.reason();
  EXPECT_EQ(kept, std::nullopt);
  EXPECT_FALSE(ForgetPendingRecord(path, Game(5))); // what it holds is not known to be done
  ASSERT_TRUE(Keep(5));
  EXPECT_EQ(Kept(), Game(5));

  WriteFile(path, ""); // a keeping cut short between making the file and filling it
  EXPECT_EQ(Kept(), std::nullopt);
  ASSERT_TRUE(Keep(1));
  EXPECT_EQ(Kept(), Game(1));
}

TEST_F(PendingRecordFile, OnlyThePlayersOwnFileIsReadOrWritten) {
  TempFolder elsewhere;
  const std::string target = elsewhere.File("target");
  const std::string before = GameRecordBytes(Game(9000));
  const struct {
    const char* name;
    std::function<void()> trap;
  } traps[] = {
      {"a symbolic link", [&] { std::filesystem::create_symlink(target, path); }},
      {"a second name of another file", [&] { std::filesystem::create_hard_link(target, path); }},
  };
  for (const auto& t : traps) {
    std::filesystem::remove(path);
    WriteFile(target, before);
    t.trap();
    std::optional<GameRecord> kept;
    EXPECT_FALSE(ReadPendingRecord(path, kept)) << t.name;
    EXPECT_EQ(kept, std::nullopt) << t.name;
    EXPECT_FALSE(Keep(90000)) << t.name;
    EXPECT_FALSE(ForgetPendingRecord(path, Game(9000))) << t.name;
    EXPECT_EQ(ReadFile(target), before) << t.name;
    EXPECT_TRUE(testing::Exists(target)) << t.name;
  }
}

} // namespace
} // namespace falbrik
