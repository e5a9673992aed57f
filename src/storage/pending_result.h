#pragma once
// A finished game's result that could not be entered in the tables yet
// (the keeper refused for a reason that may pass, the lock could not be
// had, a write failed) is kept in the player's own folder as NAME.fpend
// until it enters. Each table keeps at most one entry per name, so entering
// the best score and the best line count waiting is the same as entering
// every result waiting: the file holds those two numbers alone.
//
// The file is text, three lines each ended by LF:
//
//   Falbrik pending result
//   score SCORE
//   lines LINES
//
// SCORE a whole number from 0 to 2147483647, LINES one from 0 to 32767, in
// plain decimal digits without a leading zero (0 itself excepted).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/file_result.h"

namespace falbrik {

inline constexpr std::string_view kPendingResultExtension = ".fpend";
// No file of the format is longer; a longer one is refused unread.
inline constexpr std::size_t kMaxPendingResultBytes = 64;

struct PendingResult {
  std::int32_t score = 0;
  std::int16_t lines = 0;
  bool operator==(const PendingResult&) const = default;
};

// The best score and the best line count of the two.
PendingResult BestOf(const PendingResult& a, const PendingResult& b);

// True when entering `entered` has entered `kept` too: neither of its
// numbers is better.
bool Covers(const PendingResult& entered, const PendingResult& kept);

// False for a result no table takes (no score and no lines), which is
// never kept.
bool WorthKeeping(const PendingResult& result);

// The file's bytes for the result.
std::string PendingResultBytes(const PendingResult& result);

// The result the bytes hold; nothing for anything but the exact form above.
std::optional<PendingResult> ParsePendingResult(std::string_view bytes);

// The player's file, in the player's own folder (PlayerFilePath).
std::string PendingResultPath(std::string_view playerName);

// The result kept at `path`: Done with `kept` empty when there is none (no
// file, or an empty one, which a keeping cut short leaves); a failure, with
// `kept` empty, when the file is refused (not the player's own, a link) or
// does not hold a result.
FileResult ReadPendingResult(const std::string& path, std::optional<PendingResult>& kept);

// Keeps `result` at `path`, with the best of it and what the file holds
// already, under the file's lock against the player's other copies. A
// result not worth keeping writes nothing. A file that holds no result is
// replaced.
FileResult KeepPendingResult(const std::string& path, const PendingResult& result);

// Removes the file once `entered` has entered in the tables, when it covers
// what the file holds now; a result kept meanwhile by another copy of the
// player's, which it does not cover, stays kept. No file is no failure.
FileResult ForgetPendingResult(const std::string& path, const PendingResult& entered);

} // namespace falbrik
