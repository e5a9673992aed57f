// The score keeper's request reader over any bytes, with the table reader:
// the input is a request line, a NUL byte, then a score file. A request the
// reader takes must read back the same from the line the game writes, and
// entering it into whatever tables the file gives must leave whole tables
// that hold the player at most once in each.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "storage/keeper_request.h"
#include "storage/record_writer.h"
#include "storage/score_file.h"
#include "storage/table_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace falbrik;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = std::min(input.find('\0'), input.size());
  std::string why;
  const auto request = ParseKeeperLine(input.substr(0, split), why);
  if (!request) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  const auto again = ParseKeeperLine(KeeperLine(*request), why);
  if (!again || again->kind != request->kind || again->name != request->name || again->score != request->score ||
      again->lines != request->lines || again->motd != request->motd)
    __builtin_trap();
  if (request->kind != KeeperRequest::Kind::Enter) return 0;

  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(split < input.size() ? input.substr(split + 1) : std::string_view(), tables, motd);
  const std::string name = RecordText(request->name);
  const auto named = [&name](const RankedTable& table) {
    return std::count_if(table.begin(), table.end(), [&name](const TableEntry& row) { return row.name == name; });
  };
  const auto before = named(tables.score);
  if (auto entered = EnterResult(tables.score, name, request->score)) tables.score = *entered;
  if (auto entered = EnterResult(tables.lines, name, request->lines)) tables.lines = *entered;
  if (!ScoreFileComplete(ScoreFileBytes(tables, motd))) __builtin_trap();
  if (before <= 1 && named(tables.score) > 1) __builtin_trap();
  return 0;
}
