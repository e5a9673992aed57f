#pragma once
// A game record played again through the headless game, part by part, with
// what a proof of it needs to know: where the game ended, how much game time
// each part's ticks took, how densely the ticks stood between the
// multiplier's marks, and whether each continued part began where the part
// before it was saved.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "state/game_result.h"
#include "storage/game_record.h"

namespace falbrik {

struct PartPlayed {
  std::uint64_t seed = 0;
  // The tick periods in force before each of the part's ticks, added up:
  // the least real time its ticks can have taken.
  std::chrono::milliseconds tickTime{0};
  // Of the stretches between two marks of the multiplier in a row (its
  // second, its count started again, or the part's start and end), the one
  // whose ticks stand furthest past, or come closest to, what one second
  // holds at the smallest tick period in force in it
  // (TicksInOneSecond): its ticks and that period.
  int densestTicks = 0;
  std::chrono::milliseconds densestPeriod{0};
  // For a continued part: whether its position, read into a fresh game, is
  // the game its part before ended at, as the saved-game codec writes and
  // reads it (the game and its move traces; the screen's marks aside). A
  // trace the first part never set is the one an earlier game of the run
  // left, which the record cannot know: the position's is taken for it.
  // Always true for the first part.
  bool beganWhereSaved = true;
};

struct RecordPlayed {
  // Nothing when the record cannot be played: an event after the game
  // ended, a later part without a position, or a position the codec
  // refuses (`why` says which).
  bool playable = false;
  std::string why;
  std::optional<GameEnd> end; // the game's end, if it reached one
  GameResult result;          // the final score, lines and level
  GameState game;             // the game as the last part left it
  std::vector<PartPlayed> parts;
};

// Plays `record` through a fresh headless game for each part (a new game
// from the part's seed, then, for a later part, its position loaded over
// it as the game screen continues a saved game). A part before the last
// that ends with the game over, or an event after the game's end, makes
// the record unplayable. No allocation per event.
RecordPlayed PlayRecord(const GameRecord& record);

// The score the record's game reaches, played again; -1 for a record that
// cannot be played, so that any game that can beats it.
std::int32_t ScoreOfRecord(const GameRecord& record);

// The most ticks one second of the multiplier can hold at `period`, one
// more for a timer's slack.
int TicksInOneSecond(std::chrono::milliseconds period);

} // namespace falbrik
