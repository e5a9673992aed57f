#pragma once
// Whether a game record proves its result: the checks the keeper makes on a
// record it has read and played again (PlayRecord), before the replayed
// figures may enter the machine's tables. Data only: the caller reads the
// record and the dealt seeds and plays the record; the name's owner is the
// service's to check.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "headless/record_play.h"
#include "keeper/dealt_seeds.h"
#include "state/game_result.h"
#include "storage/game_record.h"

namespace falbrik {

// Why the seeds of `record`'s parts do not prove it is `uid`'s to enter now:
// a part's seed that `dealt` does not hold for that account (not dealt, or
// dealt to another: one reason), or one seed in two parts; nothing when
// every part's seed is the account's, once.
std::optional<std::string> SeedsProblem(const GameRecord& record, std::uint32_t uid, const DealtSeeds& dealt);

// How much faster than the time since its seed was dealt a game may seem to
// have been played: the deal's clock and the game's timers never agree to
// the millisecond.
inline constexpr std::chrono::milliseconds kDealSlack{1000};
// And a hundredth of the time since the deal: a wall clock that the time
// service slews back while an hour's game runs must not refuse it.
inline constexpr int kClockSlewShare = 100;

// The replayed figures (score, lines, level) when `record`, played again as
// `played`, proves them for the account `uid` at `now`; else the reason, one
// short lower-case sentence without a final period. The record is refused
// when
// - its seeds are not `uid`'s (SeedsProblem);
// - it does not play again (`played.playable`), or the game never ended;
// - for some part k, the tick time of parts k to the last is more than the
//   time since part k's seed was dealt, plus a hundredth of it
//   (kClockSlewShare) and kDealSlack;
// - some stretch between the multiplier's marks holds more ticks than one
//   second can at the stretch's smallest tick period, one more for a
//   timer's slack;
// - a continued part did not begin where the part before it was saved.
std::variant<GameResult, std::string> ConfirmRecord(const GameRecord& record, const RecordPlayed& played,
                                                    std::uint32_t uid, const DealtSeeds& dealt, EpochTime now);

} // namespace falbrik
