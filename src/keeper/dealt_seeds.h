#pragma once
// The seeds the keeper dealt and that no proven game has used yet: the file
// kDealtSeedsName in the keeper's folder (kKeeperPrivateMode, the keeper's
// own), one line per seed in the order they were dealt, oldest first:
//
//   UID SEED DEALT_MS
//
// UID the account it was dealt to (0 to 4294967295), SEED the seed (0 to
// 18446744073709551615), DEALT_MS when, in milliseconds since the epoch (0
// to 9223372036854775807); plain decimal digits, one space between, each
// line ended by LF. No account holds the same seed twice.
//
// A file that does not read so is refused whole, with the line and why: the
// keeper then answers every request that needs the seeds with that error
// instead of starting afresh, because starting afresh would take from every
// player the seeds of the games now being played. The keeper writes the
// file only whole, by a synced rename, so only a hand's edit makes one
// (an administrator removes it to start afresh).
//
// The file stays bounded: at most kMaxDealtSeedsPerAccount seeds for each
// account (its oldest go as it is dealt more) and at most
// kMaxDealtSeedAccounts accounts (those dealt to least lately go whole), so
// at most 65536 lines, under 3.5 MiB.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "storage/file_result.h"

namespace falbrik {

class KeeperFolder;

// Enough for a saved game continued as often as a record holds parts
// (kMaxGameRecordParts), while runs that only open the title deal seeds
// nobody uses; at most 64 runs' worth of those before the oldest goes.
inline constexpr std::size_t kMaxDealtSeedsPerAccount = 64;
inline constexpr std::size_t kMaxDealtSeedAccounts = 1024;

// A moment of the wall clock, to the millisecond.
using EpochTime = std::chrono::sys_time<std::chrono::milliseconds>;

struct DealtSeed {
  std::uint32_t uid = 0;
  std::uint64_t seed = 0;
  EpochTime dealt{};
  bool operator==(const DealtSeed&) const = default;
};

class DealtSeeds {
public:
  // The seeds the file's bytes hold, held to the bounds as a deal holds
  // them; or why the bytes are refused ("line N: ...").
  static std::variant<DealtSeeds, std::string> Parse(std::string_view bytes);

  // The file's bytes.
  std::string Bytes() const;

  // Remembers `seed` as dealt to `uid` at `now`, as the newest deal: the
  // account's oldest go beyond kMaxDealtSeedsPerAccount, and beyond
  // kMaxDealtSeedAccounts the accounts dealt to least lately. A seed the
  // account holds already is dealt again, at `now`.
  void Deal(std::uint32_t uid, std::uint64_t seed, EpochTime now);

  // When `seed` was dealt to `uid`; nothing when that account holds no
  // such seed, whoever else may.
  std::optional<EpochTime> Find(std::uint32_t uid, std::uint64_t seed) const;

  // Removes `seeds` from those `uid` holds, only when it holds every one of
  // them; false, and nothing removed, when it does not.
  bool Use(std::uint32_t uid, std::span<const std::uint64_t> seeds);

  // Oldest deal first.
  const std::vector<DealtSeed>& seeds() const { return seeds_; }

private:
  // Drops what stands beyond the bounds, the oldest first.
  void Bound();

  std::vector<DealtSeed> seeds_;
};

// Reads the dealt seeds from the keeper's folder (KeeperFolder::Read): none
// when there is no file; a failure, with its reason, for a file refused
// there or one that does not parse.
FileResult ReadDealtSeeds(KeeperFolder& folder, DealtSeeds& seeds);

// Replaces the file with `seeds` (KeeperFolder::Replace, kKeeperPrivateMode);
// it must have been read through the same `folder` first.
FileResult WriteDealtSeeds(KeeperFolder& folder, const DealtSeeds& seeds);

} // namespace falbrik
