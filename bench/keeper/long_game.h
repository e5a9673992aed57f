#pragma once
// A long honest game for the benchmarks, played by a small placing bot
// through the recording game: each new piece is tried in every turn and
// column on a copy of the engine, the best place is taken by moves, and the
// piece then falls by gravity ticks alone, with the multiplier's second
// marked as real time would mark it. So the record stands for a game
// played at the pace of its level.

#include <chrono>
#include <cstdint>

#include "storage/game_record.h"

namespace falbrik::bench {

struct LongGame {
  GameRecord record;
  std::chrono::milliseconds topLevelTime{0}; // game time spent at the highest level
  std::int16_t lines = 0;
  bool ended = false;
};

// Plays from `seed` until `atTopLevel` of game time has passed at the
// highest level, or the bot loses.
LongGame PlayLongGame(std::uint64_t seed, std::chrono::milliseconds atTopLevel);

} // namespace falbrik::bench
