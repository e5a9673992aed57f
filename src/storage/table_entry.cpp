#include "storage/table_entry.h"

#include <cmath>

#include "storage/value.h"

namespace falbrik {

namespace {

constexpr int kLast = kTableEntries - 1;

// The player's topmost row, or the last row for a player who has none.
int ComparisonRow(const TableColumn& names, const std::string& playerName) {
  for (int row = 0; row < kLast; ++row)
    if (names[row] == playerName) return row;
  return kLast;
}

// The first row whose value is strictly below the result; entries equal to
// it stay above the new one.
int InsertionRow(const TableColumn& numbers, double result) {
  for (int row = 0; row < kLast; ++row)
    if (TableValue(numbers[row]) < result) return row;
  return kLast;
}

// The first row from `from` on that holds the player, else the last row: the
// row the new entry replaces. Only the player's upper entry is given up when
// a table holds two of them.
int ReplacedRow(const TableColumn& names, const std::string& playerName, int from) {
  for (int row = from; row < kLast; ++row)
    if (names[row] == playerName) return row;
  return kLast;
}

} // namespace

double TableValue(const std::string& caption) { return std::floor(LeadingNumber(caption)); }

bool EnterResult(TableColumn& numbers, TableColumn& names, const std::string& playerName, std::int32_t result) {
  const double value = result;
  if (!(TableValue(numbers[ComparisonRow(names, playerName)]) < value)) return false;
  const int insertAt = InsertionRow(numbers, value);
  for (int row = ReplacedRow(names, playerName, insertAt); row > insertAt; --row) {
    numbers[row] = numbers[row - 1];
    names[row] = names[row - 1];
  }
  numbers[insertAt] = NumberText(value);
  names[insertAt] = playerName;
  return true;
}

} // namespace falbrik
