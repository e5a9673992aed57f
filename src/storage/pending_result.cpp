/*
 * Keeps a player's best unsettled score and line count in a small text file of three lines.
 * Results are merged number by number when kept, and the file goes only when what was entered
 * covers both numbers. Keeping and forgetting read the file under its lock, so another copy's
 * numbers are not lost between the reading and the change.
 */
#include "storage/pending_result.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "storage/app_folder.h"
#include "storage/checked_file.h"
#include "storage/replace_file.h"
#include "text/text.h"

namespace falbrik {

namespace {

constexpr std::string_view kHeading = "Falbrik pending result";

// One line "KEY NUMBER" ended by LF at the start of `bytes`, with the number
// from 0 to `highest`; `bytes` is left after it.
std::optional<std::int64_t> TakeNumberLine(std::string_view& bytes, std::string_view key, std::int64_t highest) {
  // The blank after the key is compared through substr, which gives an empty piece when the bytes
  // end right at the key, so nothing is read past the end.
  if (!bytes.starts_with(key) || bytes.substr(key.size(), 1) != " ") return std::nullopt;
  bytes.remove_prefix(key.size() + 1);
  const std::size_t end = bytes.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view digits = bytes.substr(0, end);
  bytes.remove_prefix(end + 1);
  const std::optional<std::uint64_t> value = PlainNumber(digits, static_cast<std::uint64_t>(highest));
  if (!value) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

FileResult NoResult(const std::string& path) {
  return FileResult::Failed(path + ": the file does not hold a kept result; it is left as it is.");
}

// The result the open file holds; Done with nothing for an empty file.
FileResult ReadHeld(const CheckedFile& file, std::optional<PendingResult>& held) {
  held.reset();
  std::string bytes;
  if (FileResult read = ReadContents(file, bytes, kMaxPendingResultBytes + 1); !read) return read;
  if (bytes.empty()) return FileResult::Done();
  held = ParsePendingResult(bytes);
  return held ? FileResult::Done() : NoResult(file.path());
}

} // namespace

// Takes each number on its own, so the outcome may belong to no single game: 5000 points with 20
// lines and 3000 points with 45 lines give 5000 and 45.
PendingResult BestOf(const PendingResult& a, const PendingResult& b) {
  return {std::max(a.score, b.score), std::max(a.lines, b.lines)};
}

// Both numbers must be reached. An entered 5000 with 20 lines does not cover a kept 5000 with 45,
// so the file stays for the lines.
bool Covers(const PendingResult& entered, const PendingResult& kept) {
  return kept.score <= entered.score && kept.lines <= entered.lines;
}

bool WorthKeeping(const PendingResult& result) { return result.score > 0 || result.lines > 0; }

std::string PendingResultBytes(const PendingResult& result) {
  return std::string(kHeading) + "\nscore " + std::to_string(result.score) + "\nlines " + std::to_string(result.lines) +
         "\n";
}

std::optional<PendingResult> ParsePendingResult(std::string_view bytes) {
  // The LF right after the heading is required, so a heading with more text on its line is
  // refused.
  if (bytes.size() > kMaxPendingResultBytes || !bytes.starts_with(kHeading) || bytes.substr(kHeading.size(), 1) != "\n")
    return std::nullopt;
  bytes.remove_prefix(kHeading.size() + 1);
  const auto score = TakeNumberLine(bytes, "score", INT32_MAX);
  if (!score) return std::nullopt;
  const auto lines = TakeNumberLine(bytes, "lines", INT16_MAX);
  // Bytes left after the second line make the whole file unreadable. The limits given to
  // TakeNumberLine let both numbers fit the narrower types below.
  if (!lines || !bytes.empty()) return std::nullopt;
  return PendingResult{static_cast<std::int32_t>(*score), static_cast<std::int16_t>(*lines)};
}

std::string PendingResultPath(std::string_view playerName) {
  return PlayerFilePath(playerName, kPendingResultExtension);
}

FileResult ReadPendingResult(const std::string& path, std::optional<PendingResult>& kept) {
  kept.reset();
  CheckedFile file;
  if (FileResult opened = OpenOwnFile(path, file); !opened) return opened;
  if (!file.exists()) return FileResult::Done();
  return ReadHeld(file, kept);
}

// The lock is held from reading through replacing; without it two copies could each merge with the
// same old numbers, and the later write would drop the earlier one's.
FileResult KeepPendingResult(const std::string& path, const PendingResult& result) {
  if (!WorthKeeping(result)) return FileResult::Done();
  CheckedFile file;
  if (FileResult opened = OpenOwnFileLocked(path, file); !opened) return opened;
  std::optional<PendingResult> held;
  // What the file held is kept too, unless it held no result at all.
  const PendingResult best = ReadHeld(file, held) && held ? BestOf(*held, result) : result;
  return ReplaceContents(file, PendingResultBytes(best), Sharing::Private);
}

FileResult ForgetPendingResult(const std::string& path, const PendingResult& entered) {
  CheckedFile file;
  if (FileResult opened = OpenOwnFile(path, file); !opened || !file.exists()) return opened;
  if (FileResult locked = OpenOwnFileLocked(path, file); !locked) return locked;
  std::optional<PendingResult> held;
  // A file that holds no readable result is reported and not removed; an empty one reads as no
  // result and goes.
  if (FileResult read = ReadHeld(file, held); !read) return read;
  if (held && !Covers(entered, *held)) return FileResult::Done();
  // Removal works on the name inside the already opened folder, so the folder's path is not looked
  // up a second time.
  if (StillNamed(file) && ::unlinkat(file.folder.fd(), file.name.c_str(), 0) != 0)
    return FileResult::FromErrno(path, errno);
  return FileResult::Done();
}

} // namespace falbrik
