#include "keeper/record_proof.h"

#include <algorithm>
#include <vector>

namespace falbrik {

std::optional<std::string> SeedsProblem(const GameRecord& record, std::uint32_t uid, const DealtSeeds& dealt) {
  std::vector<std::uint64_t> seeds;
  for (const RecordPart& part : record.parts) {
    // Not dealt, or dealt to another account, are one reason: who holds a
    // seed is no business of the caller's.
    if (!dealt.Find(uid, part.seed)) return "a seed of this game was not dealt to this account";
    if (std::ranges::find(seeds, part.seed) != seeds.end()) return "this game uses one of its seeds twice";
    seeds.push_back(part.seed);
  }
  return std::nullopt;
}

std::variant<GameResult, std::string> ConfirmRecord(const GameRecord& record, const RecordPlayed& played,
                                                    std::uint32_t uid, const DealtSeeds& dealt, EpochTime now) {
  if (std::optional<std::string> problem = SeedsProblem(record, uid, dealt)) return *std::move(problem);
  if (record.parts.empty()) return "this game has no part";
  if (!played.playable)
    return played.why.empty() ? std::string("this game does not play again")
                              : "this game does not play again: " + played.why;
  const bool partByPart = played.parts.size() == record.parts.size() &&
                          std::ranges::equal(played.parts, record.parts, {}, &PartPlayed::seed, &RecordPart::seed);
  if (!partByPart) return "this game does not play again part by part";
  if (!played.end) return "this game did not end";

  // From the last part back, the tick time of a part and of all after it:
  // none of it can have passed before that part's seed was dealt.
  std::chrono::milliseconds tickTimeFromHere{0};
  for (std::size_t k = played.parts.size(); k-- > 0;) {
    tickTimeFromHere += played.parts[k].tickTime;
    const EpochTime dealtAt = *dealt.Find(uid, record.parts[k].seed); // SeedsProblem found it
    const std::chrono::milliseconds elapsed = now - dealtAt;
    if (tickTimeFromHere > elapsed + elapsed / kClockSlewShare + kDealSlack)
      return "this game was played faster than time allows";
  }
  for (const PartPlayed& part : played.parts) {
    if (part.densestTicks == 0) continue;
    if (part.densestPeriod <= std::chrono::milliseconds(0) || part.densestTicks > TicksInOneSecond(part.densestPeriod))
      return "this game's pieces fell faster than its level allows";
  }
  for (std::size_t k = 1; k < played.parts.size(); ++k)
    if (!played.parts[k].beganWhereSaved) return "a continued part did not begin where the game was saved";
  return played.result;
}

} // namespace falbrik
