#pragma once
// What a game brings to the machine's tables, where the score keeper writes
// them: the seed it started from, and once it has ended, its record, which
// the keeper plays again before it enters anything.

#include <cstdint>
#include <string>

#include "storage/game_record.h"

namespace falbrik {

// The seed a game starts from.
struct GameSeed {
  std::uint64_t seed = 0;
  bool dealt = false; // the score keeper dealt it
  // Why a seed nobody dealt plays where the keeper writes the tables, so
  // that the game's result cannot enter them; empty elsewhere, and for a
  // dealt seed.
  std::string why;
};

// A finished game's record, as the keeper is to prove it.
struct GameProof {
  GameRecord record;
  // Why the record proves nothing (it is not the whole game's, or a seed of
  // it was not dealt), so that it is not sent; empty when it may prove the
  // game.
  std::string unprovable;
};

} // namespace falbrik
