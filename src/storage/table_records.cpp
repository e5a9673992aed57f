#include "storage/table_records.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <variant>

#include "storage/replace_file.h"
#include "storage/tables_location.h"

namespace falbrik {

namespace {

// Keeps the first failure: the later steps are still done.
void Note(FileResult& first, FileResult next) {
  if (first.ok() && !next.ok()) first = std::move(next);
}

bool Stands(const RankedTable& table, std::string_view storedName) {
  return std::ranges::any_of(table, [&](const TableEntry& row) { return row.name == storedName; });
}

FileResult KeepRecord(const CheckedFolder& records, KeptTable table, std::string_view storedName,
                      std::string_view bytes) {
  const std::optional<std::string> name = KeptRecordFileName(table, storedName);
  if (!name)
    return FileResult::Failed(records.path() + ": the name \"" + std::string(storedName) +
                              "\" is too long for its record to be kept.");
  CheckedFile file;
  if (FileResult opened = OpenDataFileIn(records.Copy(), *name, Sharing::Group, Opening::ForWriting, file); !opened)
    return opened;
  return ReplaceContents(file, bytes, Sharing::Group);
}

// Seen without opening it, so that no pipe is opened and no link followed.
// A second name of some file is never a record: removing it would leave
// that file where it is, but the name may be how its owner knows it.
bool HoldsRecordFile(const CheckedFolder& records, const std::string& name) {
  struct stat info {};
  return ::fstatat(records.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
         info.st_nlink == 1;
}

// The record kept under the name for the table goes: its entry now stands
// for a game whose record there is none of.
FileResult RemoveRecord(const CheckedFolder& records, KeptTable table, std::string_view storedName) {
  const std::optional<std::string> name = KeptRecordFileName(table, storedName);
  if (!name || !HoldsRecordFile(records, *name)) return FileResult::Done();
  if (::unlinkat(records.fd(), name->c_str(), 0) != 0 && errno != ENOENT)
    return FileResult::FromErrno(records.PathOf(*name), errno);
  return SyncFolder(records);
}

FileResult ForgetRecords(const CheckedFolder& records, const ScoreTables& tables) {
  FileResult result = FileResult::Done();
  bool removed = false;
  for (const std::string& name : records.Names()) {
    const std::optional<KeptRecordOf> record = ParseKeptRecordFileName(name);
    if (!record || Stands(record->table == KeptTable::Score ? tables.score : tables.lines, record->storedName))
      continue;
    if (!HoldsRecordFile(records, name)) continue;
    if (::unlinkat(records.fd(), name.c_str(), 0) == 0)
      removed = true;
    else if (errno != ENOENT)
      Note(result, FileResult::FromErrno(records.PathOf(name), errno));
  }
  if (removed) Note(result, SyncFolder(records));
  return result;
}

// Beside the file a trusted link at the score file's name leads to, as
// the lock is: every way to the tables keeps one set of records.
FileResult OpenRecordsFolder(const std::string& scorePath, std::string_view folderName, Opening opening,
                             CheckedFolder& out) {
  CheckedFolder tables;
  std::string name;
  if (FileResult found = LocateTables(scorePath, tables, name); !found) return found;
  return CheckedFolder::OpenInside(tables, folderName, opening, out);
}

} // namespace

FileResult OpenTableRecords(const std::string& scorePath, Opening opening, CheckedFolder& out) {
  return OpenRecordsFolder(scorePath, kTableRecordsName, opening, out);
}

FileResult KeepTableRecords(const std::string& scorePath, const ScoreTables& tables, std::string_view storedName,
                            EnteredTables entered, std::string_view recordBytes) {
  const bool keeps = entered.score || entered.lines;
  CheckedFolder records;
  if (FileResult opened = OpenTableRecords(scorePath, keeps ? Opening::Creating : Opening::ForWriting, records);
      !opened || !records.opened())
    return opened;
  FileResult result = FileResult::Done();
  for (const auto& [table, enteredThere] :
       {std::pair{KeptTable::Score, entered.score}, {KeptTable::Lines, entered.lines}}) {
    if (!enteredThere) continue;
    Note(result, recordBytes.empty() ? RemoveRecord(records, table, storedName)
                                     : KeepRecord(records, table, storedName, recordBytes));
  }
  Note(result, ForgetRecords(records, tables));
  return result;
}

namespace {

FileResult ReadRecordFrom(const CheckedFile& file, std::optional<GameRecord>& record) {
  if (static_cast<std::uint64_t>(file.info.st_size) > kMaxGameRecordBytes)
    return FileResult::Failed(file.path() + ": too long to be a game record; it is not read.");
  std::string bytes;
  // One byte past the bound, so that a file that grew since is refused
  // whole rather than read cut short.
  if (FileResult read = ReadContents(file, bytes, kMaxGameRecordBytes + 1); !read) return read;
  std::variant<GameRecord, std::string> read = ReadGameRecord(bytes);
  if (const std::string* reason = std::get_if<std::string>(&read))
    return FileResult::Failed(file.path() + ": not a game record that can be played (" + *reason + ").");
  record = std::get<GameRecord>(std::move(read));
  return FileResult::Done();
}

FileResult ReadKeptRecord(const std::string& scorePath, std::string_view folderName, KeptTable table,
                          std::string_view storedName, std::optional<GameRecord>& record) {
  record.reset();
  const std::optional<std::string> name = KeptRecordFileName(table, storedName);
  if (!name) return FileResult::Done();
  CheckedFolder records;
  if (FileResult opened = OpenRecordsFolder(scorePath, folderName, Opening::ReadOnly, records);
      !opened || !records.opened())
    return opened;
  CheckedFile file;
  if (FileResult opened = OpenDataFileIn(std::move(records), *name, Sharing::Group, Opening::ReadOnly, file);
      !opened || !file.exists())
    return opened;
  return ReadRecordFrom(file, record);
}

} // namespace

FileResult ReadTableRecord(const std::string& scorePath, KeptTable table, std::string_view storedName,
                           std::optional<GameRecord>& record) {
  return ReadKeptRecord(scorePath, kTableRecordsName, table, storedName, record);
}

FileResult ReadTableRecord(const TablesPlace& place, KeptTable table, std::string_view storedName,
                           std::optional<GameRecord>& record) {
  return ReadKeptRecord(place.scorePath, place.keeper.empty() ? kTableRecordsName : kKeeperRecordsName, table,
                        storedName, record);
}

FileResult ReadRecordFile(const std::string& path, std::optional<GameRecord>& record) {
  record.reset();
  CheckedFile file;
  if (FileResult opened = OpenDataFile(path, Sharing::Group, Opening::ReadOnly, file); !opened || !file.exists())
    return opened;
  return ReadRecordFrom(file, record);
}

} // namespace falbrik
