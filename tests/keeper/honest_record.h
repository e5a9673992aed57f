#pragma once
// Records of games played as the game screen plays them (RecordingGame),
// for the keeper's tests and tools to prove: honest games, from the seeds
// a test dealt.

#include <cstdint>
#include <string>
#include <vector>

#include "storage/game_record.h"

namespace falbrik::testing {

// How the game's last part ends.
enum class HonestEnd {
  TopOut,  // pieces dropped until a new one finds its entry squares taken
  NewGame, // "New Game" answered Yes after a few drops
};

// A game played from each of `seeds` in turn (1 to kMaxGameRecordParts):
// the first part a new game, each later one continuing, as the game screen
// does, the game the part before saved after a few drops. Each part ticks
// only to bring a piece in and then drops every piece, so the whole game
// takes far less tick time than kDealSlack: it proves at once after its
// deal.
GameRecord HonestRecord(const std::vector<std::uint64_t>& seeds, HonestEnd end = HonestEnd::TopOut);

// A new game from `seed` in which each piece takes one drop key and then
// falls by gravity alone until the game tops out, the multiplier's second
// marked whenever a second's worth of ticks has passed: honest, and many
// seconds of tick time long.
GameRecord GravityRecord(std::uint64_t seed);

// A one-part `record` edited by hand into another game that still plays to
// its end: played again from its seed with every move left made right and
// every move right made left; what would follow the game's end goes, and
// drop keys follow when its events run out first.
GameRecord MirroredRecord(const GameRecord& record);

// `position` (a saved game's bytes) read into a game from `seed` and written
// again with `extraScore` more points: a saved game edited by hand.
std::string EditedPosition(std::uint64_t seed, const std::string& position, std::int32_t extraScore);

} // namespace falbrik::testing
