#pragma once
// The records of the games that set the tables' entries, kept so that anyone
// can watch them: the folder kKeptRecordsName in the keeper's folder
// (kKeptRecordsMode, the keeper's own), one file for each entry standing in
// either table (kKeptRecordMode), named by KeptRecordFileName. The keeper
// makes each record's bytes; here they are only kept and forgotten.

#include <span>
#include <string>
#include <string_view>

#include "keeper/stored_name.h"
#include "storage/file_result.h"

namespace falbrik {

class KeeperFolder;

// Makes `bytes` the record of the entry `storedName` in `table`: the
// records' folder made when missing, the record replaced whole by a synced
// rename (KeeperFolder::Replace). Fails, saying why, for a name that has no
// record file (KeptRecordFileName), and for anything at the folder's or the
// record's name that is not the keeper's own.
FileResult KeepRecord(KeeperFolder& folder, KeptTable table, std::string_view storedName, std::string_view bytes);

// Removes every kept record whose name stands no more in its table:
// `scoreNames` and `linesNames` are the names standing in each, as stored.
// What is at other names in the records' folder is the sweep's to remove.
FileResult ForgetRecords(KeeperFolder& folder, std::span<const std::string> scoreNames,
                         std::span<const std::string> linesNames);

} // namespace falbrik
