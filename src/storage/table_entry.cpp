#include "storage/table_entry.h"

#include <cmath>

#include "storage/value.h"

namespace falbrik {

namespace {

constexpr int kLast = kTableEntries - 1;

// The player's topmost row, or the last row for a player who has none.
int ComparisonRow(const RankedTable& table, std::string_view playerName) {
  for (int row = 0; row < kLast; ++row)
    if (table[row].name == playerName) return row;
  return kLast;
}

// The first row whose value is strictly below the result; entries equal to
// it stay above the new one.
int InsertionRow(const RankedTable& table, double result) {
  for (int row = 0; row < kLast; ++row)
    if (table[row].value < result) return row;
  return kLast;
}

// The first row from `from` on that holds the player, else the last row: the
// row the new entry replaces. Only the player's upper entry is given up when
// a table holds two of them.
int ReplacedRow(const RankedTable& table, std::string_view playerName, int from) {
  for (int row = from; row < kLast; ++row)
    if (table[row].name == playerName) return row;
  return kLast;
}

} // namespace

ScoreTables ScoreTables::ResultsDesign() {
  ScoreTables tables;
  tables.score.fill({0, "--------", "0000000"});
  tables.lines.fill({0, "--------", "000"});
  return tables;
}

ScoreTables ScoreTables::GameDesign() {
  ScoreTables tables;
  tables.score.fill({0, "--------", "000000"});
  tables.score[0] = {0, "000000", "0000000"};
  tables.lines.fill({0, "--------", "000"});
  tables.lines[0].name = "0000000";
  return tables;
}

double TableValue(std::string_view caption) {
  const double value = std::floor(LeadingNumber(caption));
  return value == 0 ? 0 : value; // "-0" is written as 0
}

std::string TableCaption(const TableEntry& entry) { return entry.caption ? *entry.caption : NumberText(entry.value); }

std::optional<RankedTable> EnterResult(const RankedTable& table, std::string_view playerName, std::int32_t result) {
  const double value = result;
  if (!(table[ComparisonRow(table, playerName)].value < value)) return std::nullopt;
  RankedTable entered = table;
  const int insertAt = InsertionRow(entered, value);
  for (int row = ReplacedRow(entered, playerName, insertAt); row > insertAt; --row) entered[row] = entered[row - 1];
  entered[insertAt] = {value, std::string(playerName), std::nullopt};
  return entered;
}

} // namespace falbrik
