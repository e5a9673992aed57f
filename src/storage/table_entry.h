#pragma once
// The two top-ten tables as numbers and names, and how a finished game's
// result enters one: the pure part of CheckScore, with no file.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace falbrik {

inline constexpr int kTableEntries = 10;

// One row of a table: the whole number it is ranked by and the name beside
// it. `caption` is the number's text where it is not the number's own
// decimal text: a designed placeholder no file has replaced yet, or the
// text as the game's side panel reads it; `value` is then what that text
// stands for (TableValue), so a row ranks and is written by its number.
struct TableEntry {
  TableEntry() = default;
  TableEntry(double value, std::string name, std::optional<std::string> caption = std::nullopt)
      : value(value),
        name(std::move(name)),
        caption(std::move(caption)) {}

  double value = 0;
  std::string name;
  std::optional<std::string> caption;
  bool operator==(const TableEntry&) const = default;
};

// Index 0 is entry 1, the top.
using RankedTable = std::array<TableEntry, kTableEntries>;

// The score table and the lines table.
struct ScoreTables {
  RankedTable score, lines;

  // The results screen's initial texts.
  static ScoreTables ResultsDesign();
  // The game screen's side panel as designed.
  static ScoreTables GameDesign();

  bool operator==(const ScoreTables&) const = default;
};

// The number a caption stands for: the number its text starts with, rounded
// down; a caption that starts with no number counts as 0. Values beyond the
// 32-bit range keep their full size, so a larger stored value is never
// beaten and a smaller one always is.
double TableValue(std::string_view caption);

// The row's number as shown: its caption, else the number's decimal text.
std::string TableCaption(const TableEntry& entry);

// The table with `result` entered for the player when it strictly beats the
// player's topmost entry, or the last entry for a player without one; else
// nothing. The new entry goes below every entry at least as good; the
// player's old entry (or the last row) is overwritten and the rows between
// move down one place.
std::optional<RankedTable> EnterResult(const RankedTable& table, std::string_view playerName, std::int32_t result);

} // namespace falbrik
