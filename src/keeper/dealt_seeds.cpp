/*
 * Keeps the seeds dealt to accounts in a list that runs from the oldest deal to the newest, and
 * turns it into lines of text and back. The order is that of the entries; the times are not
 * compared. Deal appends and Use removes, while Parse and Deal both finish with Bound, which goes
 * by the order to choose what to drop. A change in memory reaches the folder only through
 * WriteDealtSeeds, which replaces the whole list.
 */
#include "keeper/dealt_seeds.h"

#include <algorithm>
#include <limits>
#include <set>
#include <unordered_map>
#include <utility>

#include "keeper/keeper_folder.h"
#include "keeper/keeper_lines.h"

namespace falbrik {

namespace {

// The signed maximum, so that the cast of DEALT_MS to int64_t in Parse cannot wrap.
constexpr std::uint64_t kHighestTime = std::numeric_limits<std::int64_t>::max();

} // namespace

std::variant<DealtSeeds, std::string> DealtSeeds::Parse(std::string_view bytes) {
  DealtSeeds parsed;
  // Holds pairs, so two accounts may have the same seed, but one account may not have it twice.
  std::set<std::pair<std::uint32_t, std::uint64_t>> held;
  const std::optional<std::string> why = ReadLines(bytes, [&](std::string_view line) -> std::optional<std::string> {
    const std::size_t first = line.find(' ');
    // A missing first space carries npos on, so one test covers both spaces. In "7 12 900" first
    // is 1 and second is 4, which cuts out 7, 12 and 900.
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos) return "not UID SEED DEALT_MS";
    const auto uid = PlainNumber(line.substr(0, first), std::numeric_limits<std::uint32_t>::max());
    const auto seed =
        PlainNumber(line.substr(first + 1, second - first - 1), std::numeric_limits<std::uint64_t>::max());
    const auto dealt = PlainNumber(line.substr(second + 1), kHighestTime);
    if (!uid) return "UID must be a whole number from 0 to 4294967295";
    if (!seed) return "SEED must be a whole number from 0 to 18446744073709551615";
    if (!dealt) return "DEALT_MS must be a whole number from 0 to 9223372036854775807";
    if (!held.emplace(static_cast<std::uint32_t>(*uid), *seed).second) return "a seed dealt twice to one account";
    parsed.seeds_.push_back({static_cast<std::uint32_t>(*uid), *seed,
                             EpochTime(std::chrono::milliseconds(static_cast<std::int64_t>(*dealt)))});
    return std::nullopt;
  });
  if (why) return *why;
  parsed.Bound();
  return parsed;
}

std::string DealtSeeds::Bytes() const {
  std::string bytes;
  bytes.reserve(seeds_.size() * 48);
  for (const DealtSeed& dealt : seeds_) {
    bytes += std::to_string(dealt.uid);
    bytes += ' ';
    bytes += std::to_string(dealt.seed);
    bytes += ' ';
    bytes += std::to_string(dealt.dealt.time_since_epoch().count());
    bytes += '\n';
  }
  return bytes;
}

void DealtSeeds::Deal(std::uint32_t uid, std::uint64_t seed, EpochTime now) {
  // A seed dealt again moves to the newest end with its new time, which keeps one entry for each
  // pair, as Parse demands.
  std::erase_if(seeds_, [&](const DealtSeed& dealt) { return dealt.uid == uid && dealt.seed == seed; });
  seeds_.push_back({uid, seed, now});
  Bound();
}

std::optional<EpochTime> DealtSeeds::Find(std::uint32_t uid, std::uint64_t seed) const {
  for (const DealtSeed& dealt : seeds_)
    if (dealt.uid == uid && dealt.seed == seed) return dealt.dealt;
  return std::nullopt;
}

bool DealtSeeds::Use(std::uint32_t uid, std::span<const std::uint64_t> seeds) {
  // All or nothing: one seed not found leaves the list untouched. An empty span succeeds and
  // removes nothing.
  if (!std::ranges::all_of(seeds, [&](std::uint64_t seed) { return Find(uid, seed).has_value(); })) return false;
  std::erase_if(seeds_, [&](const DealtSeed& dealt) {
    return dealt.uid == uid && std::ranges::find(seeds, dealt.seed) != seeds.end();
  });
  return true;
}

void DealtSeeds::Bound() {
  // From the newest back: an account first met there is the newer the
  // sooner it is met, so the accounts met after the bound's last are the
  // ones dealt to least lately.
  std::unordered_map<std::uint32_t, std::size_t> kept;
  std::vector<DealtSeed> bounded;
  bounded.reserve(seeds_.size());
  // If the bound were two seeds an account, A1 A2 B1 A3 would be walked as A3, B1, A2, with A1
  // dropped, and turned back into A2 B1 A3.
  for (auto dealt = seeds_.rbegin(); dealt != seeds_.rend(); ++dealt) {
    const auto held = kept.find(dealt->uid);
    if (held == kept.end()) {
      // Goes on rather than stopping, since older entries may belong to accounts already kept.
      if (kept.size() == kMaxDealtSeedAccounts) continue;
      kept.emplace(dealt->uid, 1);
    } else if (held->second == kMaxDealtSeedsPerAccount) {
      continue;
    } else {
      ++held->second;
    }
    bounded.push_back(*dealt);
  }
  // Back to oldest first, which the next push_back in Deal relies on.
  std::reverse(bounded.begin(), bounded.end());
  seeds_ = std::move(bounded);
}

FileResult ReadDealtSeeds(KeeperFolder& folder, DealtSeeds& seeds) {
  std::string bytes;
  if (FileResult read = folder.Read(kDealtSeedsName, bytes); !read) return read;
  auto parsed = DealtSeeds::Parse(bytes);
  if (const std::string* why = std::get_if<std::string>(&parsed))
    return FileResult::Failed(folder.PathOf(kDealtSeedsName) + ": " + *why +
                              ", so which seeds were dealt is not known and no game can be confirmed. An "
                              "administrator can remove it, and the keeper deals afresh.");
  // The caller's list changes only here, so a failed read or parse leaves it as it was.
  seeds = std::get<DealtSeeds>(std::move(parsed));
  return FileResult::Done();
}

FileResult WriteDealtSeeds(KeeperFolder& folder, const DealtSeeds& seeds) {
  return folder.Replace(kDealtSeedsName, seeds.Bytes(), kKeeperPrivateMode);
}

} // namespace falbrik
