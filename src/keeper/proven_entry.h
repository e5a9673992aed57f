#pragma once
// A finished game's record proven and its result entered in the machine's
// tables: the keeper's "prove" request on its folder.

#include <cstdint>
#include <string>
#include <string_view>

#include "keeper/dealt_seeds.h"
#include "storage/file_result.h"
#include "storage/score_board.h"

namespace falbrik {

class KeeperFolder;

struct ProvenEntry {
  // Why the record does not prove a result of the account's under the name,
  // one short lower-case sentence; empty when it does.
  std::string refusal;
  // Why the keeper's files could not be read or written; nothing was
  // entered then.
  FileResult written = FileResult::Done();
  EnteredTables entered; // the tables the replayed figures entered
};

// Reads `recordBytes` (ReadGameRecord), checks it against a snapshot of the
// seeds dealt to `uid` and plays it again (ConfirmRecord at `now`), all with
// no lock held, so that no replay, however long, keeps others from the
// tables. Then, under the lock of the opened `folder`: the seeds must still
// be `uid`'s, and `name` no other account's (NameOwners); the seeds are used,
// the replayed score and lines entered under `name` as the tables store it,
// the name claimed when they entered a table, and the record, its player and
// account set by the keeper, kept for each table entered (not for a name
// longer than kMaxKeptRecordNameBytes, whose result still enters). The
// tables are written last, so a failure to write any other file leaves them
// as they were; the records of entries that left the tables are forgotten
// after them.
ProvenEntry EnterProvenRecord(KeeperFolder& folder, std::string_view name, std::string_view recordBytes,
                              std::uint32_t uid, EpochTime now);

} // namespace falbrik
