// The records kept beside tables the game writes itself: kept and replaced
// as results enter, removed as their entries leave both tables, read back
// only as records, shared with a group as the tables are, and swept of our
// own leftovers alone.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "storage/file_io.h"
#include "storage/table_records.h"
#include "storage/temporary_name.h"
#include "support/accounts.h"
#include "test_files.h"

namespace falbrik {
namespace {

namespace fs = std::filesystem;
using testing::Exists;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Two accounts with user and group ids of their own, so that the owner of a record tells which of
// them wrote it last.
constexpr testing::Account kPlayer{61031, 61031};
constexpr testing::Account kOtherPlayer{61032, 61032};
constexpr gid_t kPlayers = testing::kPlayersGroup;

// The names as the file names spell them.
constexpr const char* kAnn = "414e4e";
// Two lower-case hex digits spell each byte of a name: Z is 5a, E is 45, D is 44. Case counts, as
// the same digits in capitals make a name that no entry's record has.
constexpr const char* kZed = "5a4544";
constexpr const char* kBob = "424f42";

// For "score" and kAnn this gives "score-414e4e.frec". The form is spelt out here, so a change of
// the names on disk shows up as a failing test.
std::string RecordName(const char* table, const char* hex) { return std::string(table) + "-" + hex + ".frec"; }

// Maps each file name to its bytes, so one comparison catches a missing file, a wrong content and
// a leftover alike. The folder has to exist, or the iterator throws.
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder))
    contents[entry.path().filename().string()] = ReadFile(entry.path().string());
  return contents;
}

// Tables holding the names given, each ranked as listed.
ScoreTables Standing(std::initializer_list<const char*> score, std::initializer_list<const char*> lines) {
  // Ranks past the end of a list keep what the fresh tables hold, so an empty list leaves its
  // table as it was made.
  ScoreTables tables = ScoreTables::ResultsDesign();
  const auto fill = [](RankedTable& table, std::initializer_list<const char*> names) {
    int rank = 0;
    for (const char* name : names) {
      // The values fall by one a rank, 100 and then 99, so the order of the list agrees with the
      // order of the scores.
      table[rank] = {100.0 - rank, name};
      ++rank;
    }
  };
  fill(tables.score, score);
  fill(tables.lines, lines);
  return tables;
}

// The steps share one folder and each starts from what the one before left, so they cannot be
// reordered or run alone. Records that a step does not touch must come through with their old
// bytes, as "ann 1" does in the lines table while the score record moves on to "ann 2".
TEST(TableRecords, AreKeptForTheTablesEnteredReplacedAndForgottenOnceTheirEntryLeavesItsTable) {
  TempFolder folder;
  const std::string scorePath = folder.File("Falbrik.txt");
  const std::string records = folder.File("Falbrik.records");
  const struct Step {
    const char* what;
    ScoreTables tables;
    const char* name;
    // Score first, then lines: {true, false} replaces the score record only.
    EnteredTables entered;
    const char* bytes;
    // The whole folder after the step, not just what changed in it.
    std::map<std::string, std::string> after;
  } steps[] = {
      {"a first result enters both tables",
       Standing({"ANN"}, {"ANN"}),
       "ANN",
       {true, true},
       "ann 1",
       {{RecordName("score", kAnn), "ann 1"}, {RecordName("lines", kAnn), "ann 1"}}},
      {"a better score replaces that table's record alone",
       Standing({"ANN"}, {"ANN"}),
       "ANN",
       {true, false},
       "ann 2",
       {{RecordName("score", kAnn), "ann 2"}, {RecordName("lines", kAnn), "ann 1"}}},
      {"another name beside it",
       Standing({"ZED", "ANN"}, {"ANN", "ZED"}),
       "ZED",
       {true, true},
       "zed 1",
       {{RecordName("score", kAnn), "ann 2"},
        {RecordName("lines", kAnn), "ann 1"},
        {RecordName("score", kZed), "zed 1"},
        {RecordName("lines", kZed), "zed 1"}}},
      {"ANN leaves the score table and stands in the lines table",
       Standing({"BOB", "ZED"}, {"ANN", "ZED"}),
       "BOB",
       {true, false},
       "bob 1",
       {{RecordName("lines", kAnn), "ann 1"},
        {RecordName("score", kZed), "zed 1"},
        {RecordName("lines", kZed), "zed 1"},
        {RecordName("score", kBob), "bob 1"}}},
      {"ANN leaves both; a result that enters nothing still forgets",
       Standing({"BOB", "ZED"}, {"ZED"}),
       "ANN",
       {false, false},
       "ann 3",
       {{RecordName("score", kZed), "zed 1"},
        {RecordName("lines", kZed), "zed 1"},
        {RecordName("score", kBob), "bob 1"}}},
  };
  for (const Step& step : steps) {
    // Forgetting goes by the tables passed in, not by the name that played: in the fourth step
    // BOB's result is what removes ANN's score record.
    EXPECT_TRUE(KeepTableRecords(scorePath, step.tables, step.name, step.entered, step.bytes)) << step.what;
    EXPECT_EQ(Contents(records), step.after) << step.what;
  }

  // What stands at names no entry has stays, whatever the tables.
  const std::vector<std::string> others{"notes", "score-414E4E.frec", RecordName("score", kAnn) + ".tmp1.0",
                                        "score-.frec"};
  // Each of these names misses a record's form in one way: no table in front, capitals in the hex,
  // something after ".frec", or no hex at all.
  for (const std::string& name : others) WriteFile(records + "/" + name, "someone's");
  // With both tables empty, the three records left by the last step go, so of seven files the four
  // others remain.
  ASSERT_TRUE(KeepTableRecords(scorePath, Standing({}, {}), "ZED", {}, ""));
  EXPECT_EQ(Contents(records).size(), others.size());

  // One byte over the limit, the shortest name that has to be refused. The refusal is told in the
  // reason, as the caller has no other sign of why no record was kept.
  const FileResult tooLong =
      KeepTableRecords(scorePath, Standing({}, {}), std::string(kMaxKeptRecordNameBytes + 1, 'Z'), {true, false}, "x");
  EXPECT_NE(tooLong.reason().find("too long for its record to be kept"), std::string::npos) << tooLong.reason();
}

TEST(TableRecords, NoFolderIsMadeForAResultThatEnteredNothing) {
  TempFolder folder;
  // ANN stands in the score table here, yet the result entered neither table, so there is nothing
  // to write and no reason to make the folder.
  ASSERT_TRUE(KeepTableRecords(folder.File("Falbrik.txt"), Standing({"ANN"}, {}), "ANN", {}, "x"));
  EXPECT_FALSE(Exists(folder.File("Falbrik.records")));
}

TEST(TableRecords, LieBesideTheTablesALinkAtTheScoreFilesNameLeadsTo) {
  TempFolder folder;
  ASSERT_EQ(::mkdir(folder.File("disk").c_str(), 0755), 0);
  WriteFile(folder.File("disk/tables.txt"), "");
  // The link's target is relative, so it is resolved from the folder the link lies in.
  fs::create_symlink("disk/tables.txt", folder.File("Falbrik.txt"));
  ASSERT_TRUE(KeepTableRecords(folder.File("Falbrik.txt"), Standing({"ANN"}, {}), "ANN", {true, false}, "ann"));
  // The folder lies beside the file the link leads to, but is still called Falbrik.records and
  // takes nothing from the name tables.txt.
  EXPECT_EQ(ReadFile(folder.File("disk/Falbrik.records/" + RecordName("score", kAnn))), "ann");
  EXPECT_FALSE(Exists(folder.File("Falbrik.records")));
}

// Records made from different seeds differ in their bytes, so a test can tell by the seed which
// record it was given.
std::string RecordBytes(std::uint64_t seed) {
  GameRecord record;
  record.player = "ANN";
  record.parts.push_back({seed, std::nullopt, {{GameEvent::Tick, 12}, {GameEvent::Drop, 1}}, false});
  return GameRecordBytes(record);
}

TEST(TableRecords, TheReaderGivesOnlyWhatReadsAsARecord) {
  TempFolder folder;
  const std::string scorePath = folder.File("Falbrik.txt");
  std::optional<GameRecord> record;
  // A missing folder counts as success with no record; failure is kept for files that are there
  // but do not read as records.
  ASSERT_TRUE(ReadTableRecord(scorePath, KeptTable::Score, "ANN", record)) << "no records' folder yet";
  EXPECT_FALSE(record);

  ASSERT_TRUE(KeepTableRecords(scorePath, Standing({"ANN"}, {"ANN"}), "ANN", {true, true}, RecordBytes(7)));
  // Only the lines table is entered this time, so the score record keeps seed 7 while the lines
  // record goes to seed 8. A reader that mixed up the tables would return the wrong seed.
  ASSERT_TRUE(KeepTableRecords(scorePath, Standing({"ANN"}, {"ANN"}), "ANN", {false, true}, RecordBytes(8)));
  for (const auto& [table, seed] : {std::pair{KeptTable::Score, 7u}, std::pair{KeptTable::Lines, 8u}}) {
    ASSERT_TRUE(ReadTableRecord(scorePath, table, "ANN", record));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->parts.at(0).seed, seed);
    EXPECT_EQ(GameRecordBytes(*record), RecordBytes(seed));
  }
  // The variable still holds the lines record from the loop, so finding it empty afterwards shows
  // that the call cleared it.
  ASSERT_TRUE(ReadTableRecord(scorePath, KeptTable::Score, "ZED", record));
  EXPECT_FALSE(record) << "no record kept for that name";

  const std::string path = folder.File("Falbrik.records/" + RecordName("score", kAnn));
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } refused[] = {
      {"not a record", "Falbrik game record 2\n", "line 1"},
      {"a record cut short", RecordBytes(7).substr(0, 30), "not a game record"},
      {"longer than any record", std::string(kMaxGameRecordBytes + 1, 't'), "too long to be a game record"},
  };
  for (const auto& c : refused) {
    WriteFile(path, c.bytes);
    // Filled beforehand, so that the check below proves a refused read empties it and leaves no
    // earlier record to be taken for this one.
    record = GameRecord{};
    const FileResult read = ReadTableRecord(scorePath, KeptTable::Score, "ANN", record);
    EXPECT_NE(read.reason().find(c.says), std::string::npos) << c.what << ": " << read.reason();
    EXPECT_FALSE(record) << c.what;
  }
}

// The game reads the records of the tables in use wherever they lie: the
// keeper keeps its own under another folder name than the game does, and
// a file named on the command line is read with the same checks.
TEST(TableRecords, ThePlaceOfTheTablesSaysWhichRecordsFolderIsRead) {
  TempFolder folder;
  const std::string scorePath = folder.File("Falbrik.txt");
  std::filesystem::create_directory(folder.File("records"));
  std::filesystem::create_directory(folder.File("Falbrik.records"));
  WriteFile(folder.File("records/" + RecordName("score", kAnn)), RecordBytes(5));
  WriteFile(folder.File("Falbrik.records/" + RecordName("score", kAnn)), RecordBytes(6));
  // Both folders hold a record for ANN, with seeds 5 and 6, so the seed shows which one was read:
  // "records" where a keeper is named, "Falbrik.records" where the keeper is empty.
  const struct {
    const char* keeper;
    std::uint64_t seed;
  } places[] = {{"/usr/games/falbrik-scores", 5}, {"", 6}};
  for (const auto& place : places) {
    std::optional<GameRecord> record;
    ASSERT_TRUE(
        ReadTableRecord(TablesPlace{scorePath, TablesAccess::ReadOnly, place.keeper}, KeptTable::Score, "ANN", record));
    ASSERT_TRUE(record) << place.keeper;
    EXPECT_EQ(record->parts.at(0).seed, place.seed) << place.keeper;
  }

  std::optional<GameRecord> record;
  ASSERT_TRUE(ReadRecordFile(folder.File("records/" + RecordName("score", kAnn)), record));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->parts.at(0).seed, 5u);
  // As with the tables, a file that is not there is no failure, and the record read just before is
  // cleared.
  ASSERT_TRUE(ReadRecordFile(folder.File("none.frec"), record));
  EXPECT_FALSE(record) << "no file there";
  WriteFile(folder.File("bad.frec"), "Falbrik game record 2\n");
  EXPECT_NE(ReadRecordFile(folder.File("bad.frec"), record).reason().find("not a game record"), std::string::npos);
  EXPECT_FALSE(record);
}

// Drops the file type and keeps the permissions with the setuid, setgid and sticky bits, so 02775
// and 0775 stay distinct.
mode_t ModeOf(const struct stat& info) { return info.st_mode & 07777; }

// Looks at the name itself and follows no link. If nothing is there the test is marked failed but
// goes on with a zeroed result.
struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

// The records a player keeps in a folder a group shares: the folder made
// with the group, writable by it, never by others, whatever the umask;
// records shared alike; a replacement keeps its group and mode, even of
// another player's record, which becomes the writer's.
TEST(TableRecords, InAGroupsFolderTheyAreTheGroupsAndNeverWritableByOthers) {
  if (::geteuid() != 0) GTEST_SKIP() << "playing as the group's accounts needs root";
  // The umask may take access from others but not from the group: under 077 the setgid folder's
  // records folder is 02770 and its records 0660. With no umask, others still get no write access,
  // so 0775 and 0664 rather than 0777 and 0666.
  const struct {
    const char* what;
    mode_t folderMode;
    mode_t umask;
    mode_t recordsMode;
    mode_t recordMode;
  } cases[] = {
      {"setgid group folder, umask 022", 02775, 022, 02775, 0664},
      {"setgid group folder, umask 077", 02775, 077, 02770, 0660},
      {"group folder without setgid, umask 022", 0775, 022, 0775, 0664},
      {"group folder, no umask at all", 0775, 0, 0775, 0664},
      {"a folder only its owner writes, umask 022", 0755, 022, 0755, 0644},
  };
  for (const auto& c : cases) {
    TempFolder scratch;
    ::chmod(scratch.path().c_str(), 0755);
    const std::string shared = scratch.File("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    // The folder's owner is the player where only the owner writes it.
    const uid_t owner = (c.folderMode & S_IWGRP) != 0 ? 0 : kPlayer.uid;
    ASSERT_EQ(::chown(shared.c_str(), owner, kPlayers), 0);
    // Set apart from mkdir, whose mode the umask of the test would cut.
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    const std::string scorePath = shared + "/Falbrik.txt";
    const std::string records = shared + "/Falbrik.records";
    // Runs as the account and under the case's umask, and gives 0 when the records were kept. Both
    // tables are entered, so each call writes two records.
    const auto keep = [&](const testing::Account& account, const char* bytes) {
      return testing::RunAsAccount(
          account,
          [&] {
            return KeepTableRecords(scorePath, Standing({"ANN"}, {"ANN"}), "ANN", {true, true}, bytes) ? 0 : 1;
          },
          c.umask);
    };

    ASSERT_EQ(keep(kPlayer, "first"), 0) << c.what;
    const struct stat folder = StatOf(records);
    EXPECT_EQ(folder.st_gid, kPlayers) << c.what;
    EXPECT_EQ(ModeOf(folder), c.recordsMode) << c.what;
    for (const char* table : {"score", "lines"}) {
      const struct stat record = StatOf(records + "/" + RecordName(table, kAnn));
      EXPECT_EQ(record.st_uid, kPlayer.uid) << c.what;
      EXPECT_EQ(record.st_gid, kPlayers) << c.what;
      EXPECT_EQ(ModeOf(record), c.recordMode) << c.what;
    }
    // Where only the owner may write the folder, the other player could not replace anything in
    // it.
    if ((c.folderMode & S_IWGRP) == 0) continue;

    // Another player of the group enters under the same name: the records
    // become that player's, with the group and mode they had.
    const std::string score = records + "/" + RecordName("score", kAnn);
    // Moves the score record off the 0664 that a new one gets under umask 022, so a mode carried
    // over can be told from one set afresh. The lines record is left alone and must keep the
    // case's own mode.
    ASSERT_EQ(::chmod(score.c_str(), 0660), 0);
    ASSERT_EQ(keep(kOtherPlayer, "second"), 0) << c.what;
    const struct stat replaced = StatOf(score);
    EXPECT_EQ(ReadFile(score), "second") << c.what;
    EXPECT_EQ(replaced.st_uid, kOtherPlayer.uid) << c.what;
    EXPECT_EQ(replaced.st_gid, kPlayers) << c.what;
    EXPECT_EQ(ModeOf(replaced), 0660u) << c.what;
    EXPECT_EQ(ModeOf(StatOf(records + "/" + RecordName("lines", kAnn))), c.recordMode) << c.what;
  }
}

// The child is waited for before its id is returned, since an unreaped process would still count
// as there.
pid_t AFinishedProcess() {
  const pid_t child = ::fork();
  // Leaves at once, without running the exit handlers copied from the test process.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Sets both times two minutes back, on the name itself even if it is a link.
void MakeOld(const std::string& path) {
  struct timeval times[2]{};
  ::gettimeofday(&times[0], nullptr);
  times[0].tv_sec -= 120;
  times[1] = times[0];
  ASSERT_EQ(::lutimes(path.c_str(), times), 0) << path;
}

TEST(StaleTemporaries, InTheRecordsFolderOnlyOldOnesOfRecordNamesWhoseWriterIsGoneGo) {
  TempFolder folder;
  const std::string records = folder.File("Falbrik.records");
  ASSERT_EQ(::mkdir(records.c_str(), 0755), 0);
  const std::string gone = std::to_string(AFinishedProcess());
  const std::string record = RecordName("score", kAnn);
  // A temporary goes only if three things hold together: a record's name before ".tmp", a writer
  // that has ended, and enough age. Each case that stays breaks just one of them, or is no
  // temporary at all.
  const struct {
    std::string name;
    bool old;
    bool removed;
  } cases[] = {
      {record + ".tmp" + gone + ".0", true, true},
      {RecordName("lines", kZed) + ".tmp" + gone + ".7", true, true},
      {record + ".tmp" + gone + ".1", false, false},                      // may still be renamed
      {record + ".tmp" + std::to_string(::getpid()) + ".0", true, false}, // its writer runs
      {record, true, false},
      {"score-414E4E.frec.tmp" + gone + ".0", true, false}, // not a record's name
      {"notes.tmp" + gone + ".0", true, false},
      {"Falbrik.txt.tmp" + gone + ".0", true, false}, // the tables' are swept beside them
  };
  for (const auto& c : cases) {
    WriteFile(records + "/" + c.name, "x");
    // Has to follow the write, which would set the time to now again.
    if (c.old) MakeOld(records + "/" + c.name);
  }
  // Given the folder of the tables, not the records' folder; the sweep finds Falbrik.records below
  // it by itself.
  RemoveStaleTemporaries(folder.path(), {"Falbrik.txt", "ANN.fsav", "ANN.fini"});
  for (const auto& c : cases) EXPECT_EQ(Exists(records + "/" + c.name), !c.removed) << c.name;

  // Through a link at the folder's name nothing is swept.
  TempFolder elsewhere;
  // Named and aged just like the first case, which was removed, so only the link can be what saves
  // it.
  const std::string stale = elsewhere.File(record + ".tmp" + gone + ".0");
  WriteFile(stale, "x");
  MakeOld(stale);
  // The real folder has to make way before a link can take its name.
  fs::remove_all(records);
  fs::create_directory_symlink(elsewhere.path(), records);
  RemoveStaleTemporaries(folder.path(), {"Falbrik.txt", "ANN.fsav", "ANN.fini"});
  EXPECT_TRUE(Exists(stale));
}

} // namespace
} // namespace falbrik
