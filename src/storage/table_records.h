#pragma once
// The records of the games that set the entries of tables the game writes
// itself (no score keeper's), kept so that players can watch them: the
// folder kTableRecordsName beside the score file, one record for each entry
// standing in either table, named by KeptRecordFileName. In a folder that a
// group shares, every player of the group keeps records there, and any of
// them may have put anything at any name first: nothing there is reached
// through a link, and only regular files with one link are read, replaced
// or removed (Sharing::Group).

#include <optional>
#include <string>
#include <string_view>

#include "storage/checked_file.h"
#include "storage/file_result.h"
#include "storage/game_record.h"
#include "storage/score_board.h"
#include "storage/table_entry.h"
#include "storage/table_record_names.h"
#include "storage/tables_place.h"

namespace falbrik {

inline constexpr std::string_view kTableRecordsName = "Falbrik.records";

// The records' folder beside the tables that the score file at `scorePath`
// leads to (LocateTables), as CheckedFolder::OpenInside opens it: made when
// missing with Opening::Creating, else Done with `out` not opened when
// there is none.
FileResult OpenTableRecords(const std::string& scorePath, Opening opening, CheckedFolder& out);

// Keeps the records beside the tables at `scorePath` for a result that has
// just entered them, called under the tables' lock: `recordBytes` becomes
// the record of `storedName` (the player's name as the tables store it,
// RecordText) in each table `entered` names, replaced whole by a synced
// rename (empty bytes, a game with no whole record, remove the record that
// name had there instead: it was another game's), and every record whose name stands no more in its table in
// `tables` (the tables as they now stand) is removed: only a regular file
// with one link under a well-formed record name, never what else stands at
// such a name, nor any other name. Fails, saying why, when the folder could
// not be opened, or a record could not be kept (a name too long for a
// record file, anything at its name but a record file) or removed; the
// tables are never touched, and the rest is still done.
FileResult KeepTableRecords(const std::string& scorePath, const ScoreTables& tables, std::string_view storedName,
                            EnteredTables entered, std::string_view recordBytes);

// The record kept for the entry of `storedName` in `table` beside the tables
// at `scorePath`: Done with `record` holding it, or nothing when none is
// kept. Fails, with `record` empty, when what stands at its name is not a
// record file (Sharing::Group's checks), cannot be read, is longer than
// kMaxGameRecordBytes, or does not read as a game record (ReadGameRecord's
// reason).
FileResult ReadTableRecord(const std::string& scorePath, KeptTable table, std::string_view storedName,
                           std::optional<GameRecord>& record);

// ReadTableRecord for the tables at `place`, wherever their records lie:
// beside the machine's tables in the keeper's kKeeperRecordsName, beside
// the game's own in kTableRecordsName.
FileResult ReadTableRecord(const TablesPlace& place, KeptTable table, std::string_view storedName,
                           std::optional<GameRecord>& record);

// The record in the file at `path`, read with the checks of a kept record:
// Done with `record` holding it, or nothing when there is no file there;
// fails as ReadTableRecord does.
FileResult ReadRecordFile(const std::string& path, std::optional<GameRecord>& record);

} // namespace falbrik
