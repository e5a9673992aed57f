#pragma once
// The seed of each game. Where the score keeper writes the tables, a game
// enters them only from a seed the keeper dealt: one is kept ready, asked
// for ahead (as the title shows, and as each game starts, for the next one)
// through the keeper's call, so that no window waits for it. A game that
// finds none ready plays from the clock, and is told why its result cannot
// enter the tables. Elsewhere every game plays from the clock.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tables_client/game_proof.h"
#include "tables_client/tables_client.h"

namespace falbrik {

class GameSeeds {
public:
  // `clockSeed` gives a seed nobody dealt (Random::ClockSeed).
  explicit GameSeeds(std::function<std::uint64_t()> clockSeed, TablesPlaceLookup place = ThisRunsTables,
                     std::chrono::milliseconds keeperPatience = kKeeperPatience);

  // Asks the keeper for the next game's seed, unless one is ready or on its
  // way already; nothing where the keeper does not write the tables.
  void AskAhead();

  // The next game's seed: the dealt one ready, or a clock seed with why no
  // dealt one was (none asked for yet, still on its way, or the keeper's
  // failure); then asks for the one after. Elsewhere a clock seed with no
  // reason.
  GameSeed Take();

  // True while a seed is on its way.
  bool waiting() const { return client_.waiting(); }

private:
  void Dealt(const FileResult& result, std::uint64_t seed);

  std::function<std::uint64_t()> clockSeed_;
  TablesClient client_;
  bool asked_ = false;                 // a seed was asked for and has not come back
  std::optional<std::uint64_t> ready_; // dealt, and no game has taken it
  std::string failure_;                // why the last asking dealt none
};

} // namespace falbrik
