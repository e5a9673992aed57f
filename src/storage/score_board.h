#pragma once
// The one owner of the tables: reading them, entering a finished game's
// result, and setting the message of the day. Whoever changes the tables
// (the results screen, the title screen's message of the day, the score
// keeper) does it through here, holding the tables' lock (score_lock.h)
// around each change.

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/file_result.h"
#include "storage/score_file.h"

namespace falbrik {

// Which tables a result entered.
struct EnteredTables {
  bool score = false;
  bool lines = false;
  bool operator==(const EnteredTables&) const = default;
};

class ScoreBoard {
public:
  explicit ScoreBoard(std::string scorePath, TablesAccess access = TablesAccess::AppendOpen)
      : path_(std::move(scorePath)),
        access_(access) {}

  const std::string& path() const { return path_; }

  // The tables and the message as the results screen reads them
  // (ReadScoresForResults): fields the file does not hold keep what
  // `tables` and `motd` held.
  void Read(ScoreTables& tables, std::string& motd) const;

  // CheckScore's steps, with the lock held: the tables are read again; the
  // score is entered in the score table (EnterResult, table_entry.h) and the
  // file written; then the line count in the lines table, and the file
  // written. The player's name is compared and stored as the file stores it.
  // A table whose write fails is taken out again and the failure returned;
  // `entered` says which tables were entered and written, and `tables` and
  // `motd` hold the tables as they now stand.
  FileResult EnterResult(std::string_view playerName, std::int32_t score, std::int16_t lines, ScoreTables& tables,
                         std::string& motd, EnteredTables& entered) const;

  // Set MOTD's write, with the lock held: the tables are read again and
  // written with the new message, so that only the message changes.
  // `tables` holds the tables as they now stand.
  FileResult SetMotd(const std::string& motd, ScoreTables& tables) const;

private:
  std::string path_;
  TablesAccess access_;
};

} // namespace falbrik
