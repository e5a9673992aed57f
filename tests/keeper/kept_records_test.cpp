// The records kept for the tables' entries: one file name for each entry and
// none for anything else, kept whole with the keeper's modes, forgotten once
// their entries leave the tables.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "keeper/keeper_folder.h"
#include "keeper/kept_records.h"
#include "support/scratch_folder.h"

namespace falbrik {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempFolder;

std::string Repeated(std::string_view text, std::size_t times) {
  std::string repeated;
  while (times-- > 0) repeated += text;
  return repeated;
}

TEST(KeptRecordNames, EachEntryHasOneFileNameAndEveryOtherNameStandsForNoEntry) {
  const struct {
    KeptTable table;
    std::string storedName;
    std::string fileName;
  } entries[] = {
      {KeptTable::Score, "ANN", "score-414e4e.frec"},
      {KeptTable::Lines, "ANN", "lines-414e4e.frec"},
      // The hex is of the score file's own bytes (Windows-1252).
      {KeptTable::Score, "Z 'e' \xc3\xa9\xe2\x82\xac?", "score-5a2027652720e9803f.frec"},
      {KeptTable::Lines, std::string(kMaxKeptRecordNameBytes, 'z'),
       "lines-" + Repeated("7a", kMaxKeptRecordNameBytes) + ".frec"},
  };
  for (const auto& entry : entries) {
    const std::optional<std::string> fileName = KeptRecordFileName(entry.table, entry.storedName);
    ASSERT_TRUE(fileName) << entry.storedName;
    EXPECT_EQ(*fileName, entry.fileName);
    // With the longest temporary name beside it, it still fits a file name.
    EXPECT_LE(fileName->size() + std::string_view(".tmp2147483647.4294967295").size(), 255u) << *fileName;
    EXPECT_EQ(ParseKeptRecordFileName(*fileName), (KeptRecordOf{entry.table, entry.storedName})) << *fileName;
  }
  for (const std::string& notStored : {std::string(), std::string("A\"B"), std::string("A\tB"),
                                       std::string(kMaxKeptRecordNameBytes + 1, 'z'), std::string("\xd0\x96")})
    EXPECT_FALSE(KeptRecordFileName(KeptTable::Score, notStored)) << notStored;
  for (const char* fileName : {
           "score-.frec",              // no name
           "score-414E4E.frec",        // upper case: a second spelling
           "score-414e4.frec",         // half a byte
           "score-41x4.frec",          // not hex
           "level-414e4e.frec",        // no such table
           "score-414e4e",             // no extension
           "score-414e4e.frec.tmp1.0", // a temporary
           "score-412242.frec",        // a double quote, which the tables never store
           "score-41814e.frec",        // a byte the code page leaves unassigned
           "score-410a4e.frec",        // a control character
           "scores-414e4e.frec",
       })
    EXPECT_FALSE(ParseKeptRecordFileName(fileName)) << fileName;
  EXPECT_FALSE(ParseKeptRecordFileName("score-" + Repeated("7a", kMaxKeptRecordNameBytes + 1) + ".frec"));
}

std::vector<std::string> Listed(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(KeptRecords, RecordsAreKeptWholeWithTheKeepersModesAndForgottenAsTheirEntriesLeave) {
  TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  ::umask(077);
  KeeperFolder keeper;
  ASSERT_TRUE(KeeperFolder::Open(folder.path(), keeper));
  ASSERT_TRUE(KeepRecord(keeper, KeptTable::Score, "ANN", "first"));
  ASSERT_TRUE(KeepRecord(keeper, KeptTable::Score, "ANN", "better"));
  ASSERT_TRUE(KeepRecord(keeper, KeptTable::Lines, "ANN", "lines"));
  ASSERT_TRUE(KeepRecord(keeper, KeptTable::Score, "ZED", "zed"));
  ::umask(022);
  const std::string records = folder.File("records");
  EXPECT_EQ(ModeOf(records), 0755u);
  EXPECT_EQ(ModeOf(records + "/score-414e4e.frec"), 0644u);
  EXPECT_EQ(ReadFile(records + "/score-414e4e.frec"), "better");
  EXPECT_EQ(Listed(records), (std::vector<std::string>{"lines-414e4e.frec", "score-414e4e.frec", "score-5a4544.frec"}));

  testing::WriteFile(records + "/notes", "the sweep's to remove");
  const std::vector<std::string> scoreNames{"ZED", "ANN B"};
  const std::vector<std::string> linesNames{"ANN"};
  ASSERT_TRUE(ForgetRecords(keeper, scoreNames, linesNames));
  EXPECT_EQ(Listed(records), (std::vector<std::string>{"lines-414e4e.frec", "notes", "score-5a4544.frec"}));

  const FileResult tooLong = KeepRecord(keeper, KeptTable::Lines, std::string(kMaxKeptRecordNameBytes + 1, 'Z'), "x");
  EXPECT_NE(tooLong.reason().find("too long for its record to be kept"), std::string::npos) << tooLong.reason();
}

} // namespace
} // namespace falbrik
