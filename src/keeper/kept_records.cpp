/*
 * Stores one file for each standing table entry in a folder inside the keeper's own. The file name
 * carries both the table and the stored name, so forgetting needs no index: it parses each file
 * name back and compares the result with the names still standing.
 */
#include "keeper/kept_records.h"

#include <algorithm>

#include "keeper/keeper_folder.h"

namespace falbrik {

FileResult KeepRecord(KeeperFolder& folder, KeptTable table, std::string_view storedName, std::string_view bytes) {
  const std::optional<std::string> name = KeptRecordFileName(table, storedName);
  if (!name)
    return FileResult::Failed(folder.PathOf(kKeptRecordsName) + ": the name \"" + std::string(storedName) +
                              "\" is too long for its record to be kept.");
  KeeperFolder records;
  if (FileResult opened = folder.OpenFolder(kKeptRecordsName, kKeptRecordsMode, records); !opened) return opened;
  // Whatever record stood for the entry is the earlier game's: it is
  // replaced unread, once checked to be the keeper's own.
  if (FileResult examined = records.Examine(*name); !examined) return examined;
  return records.Replace(*name, bytes, kKeptRecordMode);
}

FileResult ForgetRecords(KeeperFolder& folder, std::span<const std::string> scoreNames,
                         std::span<const std::string> linesNames) {
  KeeperFolder records;
  if (FileResult opened = folder.OpenFolder(kKeptRecordsName, kKeptRecordsMode, records); !opened) return opened;
  for (const std::string& name : records.Names()) {
    const std::optional<KeptRecordOf> record = ParseKeptRecordFileName(name);
    if (!record) continue;
    // Each record is checked against its own table only: a name that has left the score table but
    // still stands in the lines table loses its score record and keeps the other.
    const std::span<const std::string> standing = record->table == KeptTable::Score ? scoreNames : linesNames;
    if (std::ranges::find(standing, record->storedName) != standing.end()) continue;
    // The first failed removal ends the pass. Records removed before it stay removed, and a later
    // call lists the folder afresh.
    if (FileResult removed = records.Remove(name); !removed) return removed;
  }
  return FileResult::Done();
}

} // namespace falbrik
