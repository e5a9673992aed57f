/*
 * Gives each new game its seed, holding at most one dealt seed in reserve. AskAhead sends the
 * request, Dealt stores the seed or the reason it failed, and Take spends the reserve and asks
 * again.
 */
#include "tables_client/game_seeds.h"

#include <utility>

namespace falbrik {

namespace {

// A reason as it stands in the clause after "cannot enter the tables:".
std::string WithoutStop(std::string text) {
  if (text.ends_with('.')) text.pop_back();
  return text;
}

} // namespace

GameSeeds::GameSeeds(std::function<std::uint64_t()> clockSeed, TablesPlaceLookup place,
                     std::chrono::milliseconds keeperPatience)
    : clockSeed_(std::move(clockSeed)),
      client_(std::move(place), keeperPatience) {}

void GameSeeds::AskAhead() {
  if (asked_ || ready_ || !client_.KeeperWrites()) return;
  // Set before the call, so that an answer given from within DealSeed is not overwritten
  // afterwards.
  asked_ = true;
  client_.DealSeed([this](const FileResult& result, std::uint64_t seed) { Dealt(result, seed); });
}

void GameSeeds::Dealt(const FileResult& result, std::uint64_t seed) {
  asked_ = false;
  if (result) {
    ready_ = seed;
    failure_.clear();
  } else {
    failure_ = result.reason();
  }
}

GameSeed GameSeeds::Take() {
  if (!client_.KeeperWrites()) return {clockSeed_(), false, {}};
  GameSeed taken{0, ready_.has_value(), {}};
  if (ready_) {
    taken.seed = *std::exchange(ready_, std::nullopt);
  } else {
    taken.seed = clockSeed_();
    // Tested before failure_, which may still hold the reason of an earlier asking while a new one
    // is on its way.
    if (asked_)
      taken.why = "the score keeper's seed for it was still on its way";
    else if (!failure_.empty())
      taken.why = "the score keeper dealt it no seed (" + WithoutStop(failure_) + ")";
    else
      taken.why = "no seed had been asked of the score keeper for it";
  }
  AskAhead();
  return taken;
}

} // namespace falbrik
