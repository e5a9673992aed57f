#include "storage/score_board.h"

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
  const auto enter = [&](TableColumn& numbers, TableColumn& names, std::int32_t result, bool& done) {
    const TableColumn oldNumbers = numbers;
    const TableColumn oldNames = names;
    if (!falbrik::EnterResult(numbers, names, storedName, result)) return FileResult::Done();
    FileResult written = WriteScores(path_, tables, motd);
    if (!written) {
      numbers = oldNumbers;
      names = oldNames;
      return written;
    }
    done = true;
    return written;
  };
  if (FileResult written = enter(tables.scorearray, tables.susers, score, entered.score); !written) return written;
  return enter(tables.linearray, tables.lusers, lines, entered.lines);
}

FileResult ScoreBoard::SetMotd(const std::string& motd, ScoreTables& tables) const {
  std::string current;
  Read(tables, current);
  return WriteScores(path_, tables, motd);
}

} // namespace falbrik
