#pragma once
// What a finished game leaves behind: the numbers the results screen shows
// and enters in the tables.

#include <cstdint>

namespace falbrik {

struct GameResult {
  std::int32_t score = 0;
  std::int16_t lines = 0;
  std::int16_t level = 0;
  bool operator==(const GameResult&) const = default;
};

} // namespace falbrik
