// The score file: both readers, the writer, first use, broken files, a
// folder that cannot be written, and the lock around read-modify-write.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/score_file.h"
#include "storage/tables_location.h"
#include "test_files.h"

namespace falbrik {
namespace {

using testing::CrlfLines;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// A file as the program writes it, by hand: scores 9000, 8000, ... with
// names, line counts 90, 80, ... and a message with a comma.
std::string WrittenFile() {
  // Each entry is two lines, a number and a quoted name, and the writer's output is compared with
  // these bytes exactly. Later tests also search this text for fixed runs of lines and cut or
  // replace there, so a changed name or number here can move or break those searches.
  std::string bytes;
  const char* names[] = {"ANN", "BOB", "CY", "DEE", "ED", "FAY", "GUS", "HAL", "IDA", "--------"};
  for (int k = 0; k < 10; ++k)
    bytes += CrlfLines({std::to_string(9000 - 1000 * k), std::string("\"") + names[k] + "\""});
  // The names run backwards here, so the lines table opens with 90 for "--------" and ends with 0
  // for "ANN". The dashes therefore stand on both sides of the join between the tables, which
  // gives later tests a run of bytes to find it by.
  for (int k = 0; k < 10; ++k)
    bytes += CrlfLines({std::to_string(90 - 10 * k), std::string("\"") + names[9 - k] + "\""});
  return bytes + CrlfLines({"\"Welcome back, all\""});
}

// The same content as WrittenFile(), as tables instead of bytes. The two are built separately so
// that each can check the other; a change to one needs the same change in the other.
ScoreTables WrittenTables() {
  ScoreTables tables;
  const char* names[] = {"ANN", "BOB", "CY", "DEE", "ED", "FAY", "GUS", "HAL", "IDA", "--------"};
  for (int k = 0; k < 10; ++k) {
    tables.score[k] = {static_cast<double>(9000 - 1000 * k), names[k]};
    tables.lines[k] = {static_cast<double>(90 - 10 * k), names[9 - k]};
  }
  return tables;
}

// Forty-one is ten pairs of number and name for the scores, ten pairs for the line counts, and the
// message.
TEST(ScoreFile, WritesTheFortyOneFieldsByteForByte) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  ASSERT_TRUE(WriteScores(path, WrittenTables(), "Welcome back, all"));
  EXPECT_EQ(ReadFile(path), WrittenFile());
}

TEST(ScoreFile, BothReadersGiveBackWhatWasWritten) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  WriteFile(path, WrittenFile());

  // Each reader starts from its own screen's design tables, so equality with WrittenTables() shows
  // that the placeholders were replaced.
  ScoreTables results = ScoreTables::ResultsDesign();
  std::string motd;
  ReadScoresForResults(path, results, motd);
  EXPECT_EQ(results, WrittenTables());
  EXPECT_EQ(motd, "Welcome back, all");

  ScoreTables game = ScoreTables::GameDesign();
  std::string gameMotd;
  const std::optional<std::int16_t> scoreIndex = ReadScoresForGame(path, game, gameMotd);
  EXPECT_EQ(game, WrittenTables());
  EXPECT_EQ(gameMotd, "Welcome back, all");
  // The index counts score entries from 1 and ends one past the tenth when all of them were read.
  // A file that ends sooner leaves it at the entry that could not be completed.
  EXPECT_EQ(scoreIndex, 11);
}

TEST(ScoreFile, NameWithQuotesCannotForgeEntriesOrTheMessage) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  ScoreTables tables = WrittenTables();
  // Written unchanged, this name would close its own quotes, add a line with 99999999 and open
  // another quoted field, pushing every later field out of place.
  tables.score[0].name = "EVE\"\r\n99999999\r\n\"EVE";
  ASSERT_TRUE(WriteScores(path, tables, "say \"hi\", all"));

  ScoreTables read = ScoreTables::ResultsDesign();
  std::string motd;
  ReadScoresForResults(path, read, motd);
  // Only the double quotes change, each to a single one. The line breaks stay inside the quoted
  // field and read back as part of the name, so the fields after it keep their places.
  ScoreTables expected = WrittenTables();
  expected.score[0].name = "EVE'\r\n99999999\r\n'EVE";
  EXPECT_EQ(read, expected);
  EXPECT_EQ(motd, "say 'hi', all");
}

TEST(ScoreFile, FirstStartCreatesAnEmptyFileAndKeepsTheDesignTexts) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  ScoreTables results = ScoreTables::ResultsDesign();
  std::string motd;
  ReadScoresForResults(path, results, motd);
  EXPECT_EQ(ReadFile(path), "");
  EXPECT_EQ(results, ScoreTables::ResultsDesign());
  EXPECT_EQ(motd, "");

  ScoreTables game = ScoreTables::GameDesign();
  // The first read has already made the file, so this one meets an empty file and not a missing
  // one. Both must leave the design texts as they are.
  const std::optional<std::int16_t> scoreIndex = ReadScoresForGame(path, game, motd);
  EXPECT_EQ(game, ScoreTables::GameDesign());
  EXPECT_EQ(scoreIndex, 1); // stopped at entry 1
}

TEST(ScoreFile, FirstWriteFillsUntakenPlacesWithZeroAndDashes) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  ScoreTables results = ScoreTables::ResultsDesign();
  results.score[0] = {150, "ANN"};
  ASSERT_TRUE(WriteScores(path, results, ""));

  std::string expected = CrlfLines({"150", "\"ANN\""});
  // Nine score places remain after ANN's, then all ten of the lines table. They are written as
  // plain zeros and dashes, so the file has all its fields from the first write on.
  for (int k = 1; k < 10; ++k) expected += CrlfLines({"0", "\"--------\""});
  for (int k = 0; k < 10; ++k) expected += CrlfLines({"0", "\"--------\""});
  expected += CrlfLines({"\"\""});
  EXPECT_EQ(ReadFile(path), expected);

  ScoreTables game = ScoreTables::GameDesign();
  // The old text must give way to the empty message, because the field is present in the file. A
  // file that ends before the message leaves the caller's text alone instead.
  std::string motd = "old";
  EXPECT_EQ(ReadScoresForGame(path, game, motd), 11);
  EXPECT_EQ(TableCaption(game.score[1]), "0");
  EXPECT_EQ(TableCaption(game.lines[0]), "0");
  EXPECT_EQ(game.lines[0].name, "--------");
  EXPECT_EQ(motd, ""); // an empty message reads back empty
}

TEST(ScoreFile, OddNumberLinesShowDifferentlyOnTheTwoScreens) {
  // One raw line with what each screen makes of it. The results screen shows a whole number,
  // rounded down, so -2.5 becomes -3 and text without a leading number becomes 0. The game keeps
  // the text, but an unquoted number loses its leading zeros, as 0000150 does.
  struct Case {
    const char* line;
    const char* results;
    const char* game;
  };
  const Case cases[] = {
      {"12.5", "12", "12.5"}, {"abc", "0", "abc"},     {"", "0", ""},          {"-2.5", "-3", "-2.5"},
      {"7x", "7", "7x"},      {"#TRUE#", "0", "True"}, {"\"42\"", "42", "42"}, {"0000150", "150", "150"},
  };
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  for (const Case& c : cases) {
    std::string bytes = WrittenFile();
    bytes.replace(0, 4, c.line);                            // the score of entry 1, "9000"
    // The search includes the line breaks on both sides so that only the whole line "10" matches;
    // adding 2 steps over the leading break. The replacement at the start of the file cannot be
    // hit by mistake, since no break comes before it.
    bytes.replace(bytes.find("\r\n10\r\n") + 2, 2, c.line); // the line count of entry 9
    WriteFile(path, bytes);

    ScoreTables results = ScoreTables::ResultsDesign();
    std::string motd;
    ReadScoresForResults(path, results, motd);
    EXPECT_EQ(TableCaption(results.score[0]), c.results) << c.line;
    EXPECT_EQ(TableCaption(results.lines[8]), c.results) << c.line;
    EXPECT_EQ(motd, "Welcome back, all") << c.line;

    ScoreTables game = ScoreTables::GameDesign();
    // Text that is no number does not stop the game's reader: it still passes all ten score
    // entries and reaches the end.
    EXPECT_EQ(ReadScoresForGame(path, game, motd), 11) << c.line;
    EXPECT_EQ(TableCaption(game.score[0]), c.game) << c.line;
    EXPECT_EQ(TableCaption(game.lines[8]), c.game) << c.line;
  }
}

// A hand-edited or old file's odd number fields, in the last score row and
// the fifth lines row: each ranks by the number it starts with, rounded
// down, keeps its text on the game's side panel, and is written back as
// that number when the tables are written again.
TEST(ScoreFile, OddCaptionsRankByTheirNumberAndAreWrittenBackAsIt) {
  struct Case {
    const char* field;   // as the file holds it
    const char* results; // the results screen
    const char* game;    // the game's side panel
    const char* written; // the field when the tables are written again
    double value;
  };
  const Case cases[] = {
      {"\"007\"", "7", "007", "7", 7},
      {"\"12 apples\"", "12", "12 apples", "12", 12},
      {"\"abc\"", "0", "abc", "0", 0},
      {"\"\"", "0", "", "0", 0},
      {"\"80.5\"", "80", "80.5", "80", 80},
      {"\"-2.5\"", "-3", "-2.5", "-3", -3},
      {"\"-0\"", "0", "-0", "0", 0},
      {"\"  42\"", "42", "  42", "42", 42},
      {"\"1e3x\"", "1000", "1e3x", "1000", 1000},
      {"99999999999", "99999999999", "99999999999", "99999999999", 99999999999.0},
      {"-99999999999", "-99999999999", "-99999999999", "-99999999999", -99999999999.0},
      {"\"1e20\"", "1e+20", "1e20", "100000000000000000000", 1e20},
      {"#TRUE#", "0", "True", "0", 0},
  };
  for (const Case& c : cases) {
    // The score of entry 10 ("0", before the lines table's 90) and the line
    // count of entry 5 ("50") in a file as the program writes it.
    const auto withNumbers = [](const std::string& number) {
      // The search for the score takes in the dashes and the 90 after it, which pins it to the
      // join of the two tables. Only the single "0" is replaced, then the two characters of "50",
      // so every other byte stays as the program writes it.
      std::string bytes = WrittenFile();
      bytes.replace(bytes.find("\r\n0\r\n\"--------\"\r\n90\r\n") + 2, 1, number);
      bytes.replace(bytes.find("\r\n50\r\n") + 2, 2, number);
      return bytes;
    };
    const std::string bytes = withNumbers(c.field);
    ScoreTables results = ScoreTables::ResultsDesign();
    std::string motd;
    ParseScoresForResults(bytes, results, motd);
    // The number stays in the row where the file has it, even when 99999999999 is larger than all
    // the scores above: reading does not sort the tables.
    EXPECT_EQ(results.score[9].value, c.value) << c.field;
    EXPECT_EQ(results.lines[4].value, c.value) << c.field;
    EXPECT_EQ(TableCaption(results.score[9]), c.results) << c.field;

    ScoreTables game = ScoreTables::GameDesign();
    std::string gameMotd;
    EXPECT_EQ(ParseScoresForGame(bytes, game, gameMotd), 11) << c.field;
    EXPECT_EQ(TableCaption(game.score[9]), c.game) << c.field;
    EXPECT_EQ(TableCaption(game.lines[4]), c.game) << c.field;
    // The game shows the text but ranks by the same number as the results screen, so "12 apples"
    // counts as 12 on both.
    EXPECT_EQ(game.score[9].value, c.value) << c.field;

    // Writing back changes the two odd fields and nothing else. The written form can differ from
    // the shown one: 1e20 appears as 1e+20 on the screen but goes into the file with all its
    // digits.
    EXPECT_EQ(ScoreFileBytes(results, motd), withNumbers(c.written)) << c.field;

    // A new name's result enters the full table only above the last row's
    // number; beyond the 32-bit range no result reaches it, or every one.
    const auto enters = [&results](double result) {
      return EnterResult(results.score, "NEW", static_cast<std::int32_t>(result)).has_value();
    };
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    // With 99999999999 in the last row even 2147483647 is refused, although it beats the nine
    // scores above. The last row alone decides whether a result gets in.
    if (c.value > kHighest) {
      EXPECT_FALSE(enters(kHighest)) << c.field;
    } else if (c.value < kLowest) {
      // With -99999999999 in the last row even the lowest 32-bit result, -2147483648, is higher
      // and so enters.
      EXPECT_TRUE(enters(kLowest)) << c.field;
    } else {
      // A result equal to the last row is refused, and one more gets in: for "80.5", which counts
      // as 80, 80 fails and 81 enters. The refused try comes first because both work on the same
      // table, which a successful entry may change.
      EXPECT_FALSE(enters(c.value)) << c.field;
      EXPECT_TRUE(enters(c.value + 1)) << c.field;
    }
  }
}

TEST(ScoreFile, FileEndingAfterEntryThreeUpdatesOnlyThoseEntries) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  WriteFile(path, CrlfLines({"300", "\"ANN\"", "200", "\"BOB\"", "100", "\"CY\""}));

  ScoreTables results = ScoreTables::ResultsDesign();
  // The file ends before the message field, so this text must survive the read.
  std::string motd = "kept";
  ReadScoresForResults(path, results, motd);
  ScoreTables expected = ScoreTables::ResultsDesign();
  expected.score[0] = {300, "ANN"};
  expected.score[1] = {200, "BOB"};
  expected.score[2] = {100, "CY"};
  EXPECT_EQ(results, expected);
  EXPECT_EQ(motd, "kept");

  ScoreTables game = ScoreTables::GameDesign();
  const std::optional<std::int16_t> scoreIndex = ReadScoresForGame(path, game, motd);
  EXPECT_EQ(game.score[2].name, "CY");
  EXPECT_EQ(TableCaption(game.score[3]), "000000");
  // Entries 1 to 3 were complete, so the index stops at 4, the first that was not there.
  EXPECT_EQ(scoreIndex, 4);
}

TEST(ScoreFile, StopInsideTheLinesTableLeavesScoreIndexAtEleven) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  const std::string whole = WrittenFile();
  // The 16 characters are the quoted dashes (10), a line break (2), "90" (2) and its line break
  // (2). The cut therefore falls between the first line count and its name.
  WriteFile(path, whole.substr(0, whole.find("\"--------\"\r\n90\r\n") + 16)); // ends after 90
  ScoreTables game = ScoreTables::GameDesign();
  std::string motd;
  const std::optional<std::int16_t> scoreIndex = ReadScoresForGame(path, game, motd);
  // All ten scores were read before the file ended, and the index does not count entries of the
  // lines table.
  EXPECT_EQ(scoreIndex, 11);
  // Number and name are stored as each is read, so an entry cut in the middle keeps the new number
  // beside the design's name.
  EXPECT_EQ(TableCaption(game.lines[0]), "90");
  EXPECT_EQ(game.lines[0].name, "0000000"); // its name never came
}

// What both readers and the writer make of tables the player may only read:
// the tables as they are, and the system's own reason the results cannot
// be entered there, from the reader and the writer alike.
bool ReadOnlyTablesReadAndRefuseWrites(const std::string& path, const std::string& cause) {
  // The expected tables come from parsing the same bytes in memory. The comparison then shows that
  // missing write permission changes nothing in what the file readers deliver.
  ScoreTables expectedResults = ScoreTables::ResultsDesign();
  ScoreTables expectedGame = ScoreTables::GameDesign();
  std::string expectedMotd;
  ParseScoresForResults(WrittenFile(), expectedResults, expectedMotd);
  ParseScoresForGame(WrittenFile(), expectedGame, expectedMotd);

  ScoreTables results = ScoreTables::ResultsDesign();
  ScoreTables game = ScoreTables::GameDesign();
  std::string motd;
  // It starts as a success, so the failure checked below has to be set by the reader. Reading
  // itself must still report ok: the tables can be shown, only not written.
  FileResult writing = FileResult::Done();
  const bool believed = ReadTablesForResults(path, results, motd, TablesAccess::AppendOpen, &writing).ok();
  const std::optional<std::int16_t> scoreIndex = ReadScoresForGame(path, game, motd);
  const FileResult written = WriteScores(path, WrittenTables(), "overwritten");
  // Both reasons must hold the path followed by the system's text, so that the player learns which
  // file is meant and why.
  const std::string told = path + ": " + cause;
  const bool ok = believed && results == expectedResults && game == expectedGame && motd == expectedMotd &&
                  scoreIndex == 11 && !writing && writing.reason().find(told) != std::string::npos && !written &&
                  written.reason().find(told) != std::string::npos;
  // The caller gets a single bool, so the two reasons are printed here to show what differed.
  if (!ok) std::fprintf(stderr, "writing: %s\nwritten: %s\n", writing.reason().c_str(), written.reason().c_str());
  return ok;
}

// Tables on a place the player may only read are shown as they are (a
// fault once showed them empty, as the file was read only when it could be
// opened for writing); an entry is refused with the cause.
TEST(ScoreFile, TablesThePlayerMayOnlyReadAreReadAndWritesSayWhyNot) {
  struct Case {
    const char* name;
    mode_t folderMode, fileMode;
  };
  // The second case bars only accounts other than the owner. In the third the folder would allow
  // the file to be replaced by a rename, yet the write must still be refused because the file
  // itself is read-only.
  const Case cases[] = {
      {"folder and file read-only", 0555, 0444},
      {"another account's file in its own folder", 0755, 0644},
      {"a read-only file in a folder the player may write", 0777, 0444},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string path = folder.File("Falbrik.txt");
    WriteFile(path, WrittenFile());
    ::chmod(path.c_str(), c.fileMode);
    ::chmod(folder.path().c_str(), c.folderMode);
    EXPECT_TRUE(testing::PassesWithoutPrivileges([&] {
      return ReadOnlyTablesReadAndRefuseWrites(path, "Permission denied");
    })) << c.name;
    ::chmod(folder.path().c_str(), 0755);
    // The refused write must not have changed a byte.
    EXPECT_EQ(ReadFile(path), WrittenFile()) << c.name;
  }
}

// A read-only mount gives EROFS, which the player is told as it is: no
// permission would help there.
TEST(ScoreFile, TablesOnAReadOnlyMountAreReadAndWritesSayTheFileSystemIsReadOnly) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  WriteFile(path, WrittenFile());
  std::string why;
  const std::optional<bool> passed = testing::PassesOnReadOnlyMount(
      folder.path(), [&] { return ReadOnlyTablesReadAndRefuseWrites(path, "Read-only file system"); }, why);
  // No value means that the read-only mount could not be tried here, which is a reason to skip and
  // not a failure; why then holds the cause.
  if (!passed) GTEST_SKIP() << why;
  EXPECT_TRUE(*passed);
  EXPECT_EQ(ReadFile(path), WrittenFile());
}

TEST(ScoreFile, MissingTablesInAFolderThePlayerMayNotWriteReadAsNothingAndAreNotMade) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  ::chmod(folder.path().c_str(), 0555);
  EXPECT_TRUE(testing::PassesWithoutPrivileges([&] {
    ScoreTables results = ScoreTables::ResultsDesign();
    // With no file and no way to make one, the reader must leave both the tables and this text
    // untouched.
    std::string motd = "kept";
    ReadScoresForResults(path, results, motd);
    return results == ScoreTables::ResultsDesign() && motd == "kept";
  }));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ScoreFile, PathThroughAFileIsNeitherCreatedNorRead) {
  TempFolder folder;
  WriteFile(folder.File("plain"), "x");
  // "plain" is an ordinary file, so nothing can exist below it, and neither reading nor writing
  // can open this path, whatever the permissions.
  const std::string path = folder.File("plain/Falbrik.txt");
  ScoreTables results = ScoreTables::ResultsDesign();
  std::string motd = "kept";
  ReadScoresForResults(path, results, motd);
  EXPECT_EQ(results, ScoreTables::ResultsDesign());
  EXPECT_EQ(motd, "kept");
  EXPECT_FALSE(WriteScores(path, results, motd));
}

TEST(ScoreFile, FailedWriteKeepsTheOldFileWholeAndLeavesNoLitter) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  WriteFile(path, WrittenFile());
  ::chmod(folder.path().c_str(), 0555);
  // Empty tables and another message are used so that even a partly done write would show in the
  // comparison below.
  EXPECT_TRUE(testing::PassesWithoutPrivileges([&] { return !WriteScores(path, ScoreTables{}, "lost"); }));
  ::chmod(folder.path().c_str(), 0755);
  EXPECT_EQ(ReadFile(path), WrittenFile());
  ASSERT_TRUE(WriteScores(path, WrittenTables(), "new"));
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++entries;
  // The tables are the single entry left after one failed and one successful write, so neither a
  // temporary file nor a lock file stays behind.
  EXPECT_EQ(entries, 1);
}

// The lock another copy of the program takes.
const struct flock kWholeFileWriteLock = {F_WRLCK, SEEK_SET, 0, 0, 0};

TEST(ScoreFileLock, IsHeldExclusivelyWhileTheBodyRuns) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  const auto tryLock = [&] {
    const int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
    // An open-file-description lock belongs to this open and not to the process, so it conflicts
    // with the one WithScoreFileLocked holds in the same process. An ordinary fcntl lock would be
    // granted here and prove nothing. F_OFD_SETLK fails at once instead of waiting, and closing
    // the descriptor gives up a lock that was taken.
    const bool taken = ::fcntl(fd, F_OFD_SETLK, &kWholeFileWriteLock) == 0;
    ::close(fd);
    return taken;
  };
  bool ran = false;
  EXPECT_TRUE(WithScoreFileLocked(path, [&] {
    ran = true;
    EXPECT_FALSE(tryLock());
  }));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(tryLock());
  EXPECT_TRUE(WithScoreFileLocked(path, [&] { EXPECT_FALSE(tryLock()); })); // released, then taken again
}

TEST(ScoreFileLock, ALockNeverLetGoIsGivenUpWithinThePatienceAndSaysSo) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  const int holder = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &kWholeFileWriteLock), 0);
  bool ran = false;
  // The short patience keeps the test quick. The body must not run without the lock, since it
  // would then read and write beside the other copy.
  const FileResult result = WithScoreFileLocked(
      path, [&] { ran = true; }, std::chrono::milliseconds(200));
  ::close(holder);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(result);
  EXPECT_NE(result.reason().find("in use"), std::string::npos) << result.reason();
  // Closing the holder's descriptor released its lock, so the same call now succeeds; the earlier
  // failure leaves nothing behind that blocks it.
  EXPECT_TRUE(WithScoreFileLocked(path, [&] { ran = true; }));
  EXPECT_TRUE(ran);
}

// Another copy holds the lock in either of the two ways every copy takes it:
// an open-file-description lock (a read lock where its lock file is
// read-only to it) and an flock.
TEST(ScoreFileLock, AnyLockAnotherCopyHoldsMakesThisOneWait) {
  const struct {
    const char* name;
    std::function<bool(int fd)> hold;
  } holders[] = {
      {"a write lock", [](int fd) { return ::fcntl(fd, F_OFD_SETLK, &kWholeFileWriteLock) == 0; }},
      {"a read lock",
       [](int fd) {
         // Two read locks would not conflict with each other, so Busy in this case shows that Try
         // asks for an exclusive lock.
         const struct flock read = {F_RDLCK, SEEK_SET, 0, 0, 0};
         return ::fcntl(fd, F_OFD_SETLK, &read) == 0;
       }},
      {"an flock", [](int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }},
  };
  for (const auto& holder : holders) {
    TempFolder folder;
    const std::string path = folder.File("Falbrik.txt");
    const int held = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0664);
    ASSERT_TRUE(holder.hold(held)) << holder.name;
    ScoreFileLock lock;
    FileResult failure = FileResult::Done();
    // On a local Linux file system flock and fcntl locks do not see each other. The cases
    // therefore test the two kinds separately, and Try has to check both to answer Busy each time.
    EXPECT_EQ(ScoreFileLock::Try(path, lock, failure), LockTry::Busy) << holder.name;
    EXPECT_FALSE(lock.held()) << holder.name;
    ::close(held);
    // The same lock object is used again: a Busy answer must leave it fit for another try once the
    // holder is gone.
    EXPECT_EQ(ScoreFileLock::Try(path, lock, failure), LockTry::Held) << holder.name;
  }
}

// The tables' name is a link to tables in another folder: every copy, the
// ones that come through the link and the ones that name the file itself,
// shares the one lock beside the file.
TEST(ScoreFileLock, ACopyHoldingTheLockBesideTheFileALinkNamesMakesOneComingThroughTheLinkWait) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("disk"));
  WriteFile(folder.File("disk/tables.txt"), "");
  const std::string link = folder.File("Falbrik.txt");
  std::filesystem::create_symlink("disk/tables.txt", link);
  // The lock file is named after the link's target and lies beside it, as for a copy that opens
  // disk/tables.txt directly.
  const int holder = ::open(folder.File("disk/tables.txt.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0664);
  ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &kWholeFileWriteLock), 0);

  ScoreFileLock lock;
  FileResult failure = FileResult::Done();
  EXPECT_EQ(ScoreFileLock::Try(link, lock, failure), LockTry::Busy);
  bool ran = false;
  const FileResult waited = WithScoreFileLocked(
      link, [&] { ran = true; }, std::chrono::milliseconds(100));
  EXPECT_FALSE(ran);
  EXPECT_EQ(waited.reason(), TablesInUse().reason());
  ::close(holder);
  EXPECT_TRUE(WithScoreFileLocked(link, [&] { ran = true; }));
  EXPECT_TRUE(ran);
  // A lock file beside the link would mean a second lock for the same tables, and copies using
  // different names would no longer exclude each other.
  EXPECT_FALSE(testing::Exists(folder.File("Falbrik.txt.lock")));
}

TEST(ScoreFileLock, ANestedLockOfTheSameFileRunsInsteadOfWaitingForItself) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  int depth = 0;
  EXPECT_TRUE(WithScoreFileLocked(path, [&] {
    // A second open of the lock file would conflict with the outer lock even within one process,
    // so the inner call has to recognise that the file is already locked, or it would wait until
    // its patience ran out.
    EXPECT_TRUE(WithScoreFileLocked(path, [&] { depth = 2; }));
    EXPECT_EQ(depth, 2);
  }));
  EXPECT_EQ(depth, 2);
}

TEST(ScoreFileLock, TwoCopiesFinishingAtOnceBothKeepTheirResults) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  constexpr int kRounds = 40;
  const auto addOne = [&] {
    EXPECT_TRUE(WithScoreFileLocked(path, [&] {
      ScoreTables tables = ScoreTables::ResultsDesign();
      std::string motd;
      ReadScoresForResults(path, tables, motd);
      // Read, add and write all happen under one lock. Without it both children could read 5 and
      // both write 6, and one result would be lost.
      tables.score[0] = {tables.score[0].value + 1, tables.score[0].name};
      EXPECT_TRUE(WriteScores(path, tables, motd));
    }));
  };
  pid_t children[2];
  for (pid_t& child : children) {
    child = ::fork();
    // The child leaves through _exit, which runs no destructors, so its copy of the TempFolder
    // object does not act on the folder that the parent and the other child still use.
    if (child == 0) {
      for (int k = 0; k < kRounds; ++k) addOne();
      ::_exit(0);
    }
  }
  // Both children must have ended before the tables are read, or the count could still be rising.
  for (pid_t child : children) ::waitpid(child, nullptr, 0);
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ReadScoresForResults(path, tables, motd);
  // Two children with 40 rounds each must give 80, counted up from the design's value in the first
  // round, when there is no file yet.
  EXPECT_EQ(TableCaption(tables.score[0]), std::to_string(2 * kRounds));
}

} // namespace
} // namespace falbrik
