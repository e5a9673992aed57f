#pragma once
// How a finished game's result enters a top-ten table: the pure part of
// CheckScore, with no file.

#include <array>
#include <cstdint>
#include <string>

#include "storage/score_file.h"

namespace falbrik {

using TableColumn = std::array<std::string, kTableEntries>;

// The number a table caption stands for: the number its text starts with,
// rounded down; a caption that starts with no number counts as 0. Values
// beyond the 32-bit range keep their full size, so a larger stored value is
// never beaten and a smaller one always is.
double TableValue(const std::string& caption);

// Enters `result` for the player into one table (index 0 is the top) when it
// strictly beats the player's topmost entry, or the last entry for a player
// without one. The new entry goes below every entry at least as good; the
// player's old entry (or the last row) is overwritten and the rows between
// move down one place. False, with the table untouched, when it does not
// beat that entry.
bool EnterResult(TableColumn& numbers, TableColumn& names, const std::string& playerName, std::int32_t result);

} // namespace falbrik
