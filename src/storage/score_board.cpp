#include "storage/score_board.h"

#include <utility>

#include "storage/record_writer.h"
#include "storage/table_entry.h"

namespace falbrik {

void ScoreBoard::Read(ScoreTables& tables, std::string& motd) const {
  ReadScoresForResults(path_, tables, motd, access_);
}

FileResult ScoreBoard::EnterResult(std::string_view playerName, std::int32_t score, std::int16_t lines,
                                   ScoreTables& tables, std::string& motd, EnteredTables& entered) const {
  entered = {};
  Read(tables, motd);
  // Otherwise a name that the file changes would never find its own entry.
  const std::string storedName = RecordText(playerName);
  // Enters one table and writes the file; a failed write takes the entry out.
  const auto enter = [&](RankedTable& table, std::int32_t result, bool& done) {
    std::optional<RankedTable> changed = falbrik::EnterResult(table, storedName, result);
    if (!changed) return FileResult::Done();
    const RankedTable before = std::exchange(table, *std::move(changed));
    FileResult written = WriteScores(path_, tables, motd);
    if (!written) {
      table = before;
      return written;
    }
    done = true;
    return written;
  };
  if (FileResult written = enter(tables.score, score, entered.score); !written) return written;
  return enter(tables.lines, lines, entered.lines);
}

FileResult ScoreBoard::SetMotd(const std::string& motd, ScoreTables& tables) const {
  std::string current;
  Read(tables, current);
  return WriteScores(path_, tables, motd);
}

} // namespace falbrik
