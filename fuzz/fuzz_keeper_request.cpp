// The score keeper's request reader over any bytes, with the table reader:
// the input is the keeper's input (a request line, and for "prove" the
// record after it), a NUL byte, then a score file. A request the reader
// takes must read back the same from the input the game writes; a proof's
// record that reads and plays again, its figures entered into whatever
// tables the file gives, must leave whole tables that hold the player at
// most once in each.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "headless/record_play.h"
#include "storage/game_record.h"
#include "storage/keeper_request.h"
#include "storage/record_writer.h"
#include "storage/score_file.h"
#include "storage/table_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace falbrik;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = std::min(input.find('\0'), input.size());
  std::string why;
  const auto request = ParseKeeperInput(input.substr(0, split), why);
  if (!request) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  const auto again = ParseKeeperInput(KeeperInput(*request), why);
  if (!again || !(*again == *request)) __builtin_trap();
  if (request->kind != KeeperRequest::Kind::Prove) return 0;
  if (request->record.empty() || request->record.size() > kMaxGameRecordBytes) __builtin_trap();
  const auto record = ReadGameRecord(request->record);
  if (!std::holds_alternative<GameRecord>(record)) return 0;
  const RecordPlayed played = PlayRecord(std::get<GameRecord>(record));
  if (!played.playable) return 0;

  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(split < input.size() ? input.substr(split + 1) : std::string_view(), tables, motd);
  const std::string name = RecordText(request->name);
  const auto named = [&name](const RankedTable& table) {
    return std::count_if(table.begin(), table.end(), [&name](const TableEntry& row) { return row.name == name; });
  };
  const auto before = named(tables.score);
  if (auto entered = EnterResult(tables.score, name, played.result.score)) tables.score = *entered;
  if (auto entered = EnterResult(tables.lines, name, played.result.lines)) tables.lines = *entered;
  if (!ScoreFileComplete(ScoreFileBytes(tables, motd))) __builtin_trap();
  if (before <= 1 && named(tables.score) > 1) __builtin_trap();
  return 0;
}
