// The tables' one owner: a result enters the tables it beats, each written
// as it is entered; the message of the day changes alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "storage/score_board.h"
#include "test_files.h"

namespace falbrik {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

ScoreTables WithTopEntry(double score, const char* name, double lines, const char* linesName) {
  ScoreTables tables = ScoreTables::ResultsDesign();
  tables.score[0] = {score, name};
  tables.lines[0] = {lines, linesName};
  return tables;
}

TEST(ScoreBoard, AResultEntersTheTablesItBeatsAndOnlyThoseAreWritten) {
  // The player's best stands at the top of both tables; only a better
  // result replaces it.
  const struct {
    const char* name;
    std::int32_t score;
    std::int16_t lines;
    EnteredTables entered;
    const char* topScore;
    const char* topLines;
  } cases[] = {
      {"both beaten", 900, 9, {true, true}, "900", "9"},
      {"the score alone", 900, 1, {true, false}, "900", "5"},
      {"the lines alone", 100, 9, {false, true}, "500", "9"},
      {"neither", 500, 5, {false, false}, "500", "5"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string path = folder.File("Falbrik.txt");
    WriteFile(path, ScoreFileBytes(WithTopEntry(500, "O'NEIL", 5, "O'NEIL"), "hello"));
    const std::string before = ReadFile(path);
    ScoreTables tables = ScoreTables::ResultsDesign();
    std::string motd;
    EnteredTables entered;
    // A double quote in a name is stored as a single one, and compared so.
    ASSERT_TRUE(ScoreBoard(path).EnterResult("O\"NEIL", c.score, c.lines, tables, motd, entered)) << c.name;
    EXPECT_EQ(entered, c.entered) << c.name;
    EXPECT_EQ(TableCaption(tables.score[0]), c.topScore) << c.name;
    EXPECT_EQ(TableCaption(tables.lines[0]), c.topLines) << c.name;
    EXPECT_EQ(tables.score[1].name, "--------") << c.name; // one entry per player
    EXPECT_EQ(tables.lines[1].name, "--------") << c.name;
    EXPECT_EQ(motd, "hello") << c.name;
    EXPECT_EQ(ReadFile(path), ScoreFileBytes(tables, "hello")) << c.name;
    if (!c.entered.score && !c.entered.lines) {
      EXPECT_EQ(ReadFile(path), before) << c.name;
    }
  }
}

TEST(ScoreBoard, AResultThatCannotBeWrittenIsTakenOutAndSaysWhy) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  std::filesystem::create_directory(path); // nothing can be written at the name
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  EnteredTables entered;
  const FileResult result = ScoreBoard(path).EnterResult("ANN", 900, 9, tables, motd, entered);
  EXPECT_FALSE(result);
  EXPECT_NE(result.reason().find("Falbrik.txt"), std::string::npos) << result.reason();
  EXPECT_EQ(entered, EnteredTables{});
  EXPECT_EQ(tables, ScoreTables::ResultsDesign());
}

TEST(ScoreBoard, TheMessageOfTheDayChangesAloneOverWhatTheFileHoldsNow) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  const ScoreTables written = WithTopEntry(700, "BOB", 7, "BOB");
  WriteFile(path, ScoreFileBytes(written, "old news"));
  ScoreTables tables = ScoreTables::ResultsDesign(); // what a screen held before
  ASSERT_TRUE(ScoreBoard(path).SetMotd("fresh, news", tables));
  EXPECT_EQ(ScoreFileBytes(tables, ""), ScoreFileBytes(written, ""));
  EXPECT_EQ(ReadFile(path), ScoreFileBytes(written, "fresh, news"));
}

} // namespace
} // namespace falbrik
