#pragma once
// The data files by path: reading, replacing, and sweeping what killed
// writers left behind. Every one of them is reached through a checked
// descriptor (checked_file.h).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "storage/checked_file.h"
#include "storage/file_result.h"

namespace falbrik {

// Data files are small; this bound keeps a hostile one (or a device posing as
// one) from exhausting memory or hanging the reader. Bytes past it are not read.
inline constexpr std::size_t kMaxDataFileBytes = 16 * 1024 * 1024;

// The bytes of a regular file named on the command line or by a test, at
// most `limit` of them; nothing when it cannot be opened or is not a regular
// file. Not for the data files, which are opened checked.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t limit = kMaxDataFileBytes);

// Replaces the file's contents with `bytes` (ReplaceContents, replace_file.h),
// opened as `sharing` says: a player's own file locked against the player's
// other copies meanwhile. A file that exists but may not be written is left
// alone and counts as a failure. The failure's reason is fit to show the
// player.
FileResult ReplaceFileAtomically(const std::string& path, std::string_view bytes, Sharing sharing = Sharing::Private);

// The file names whose temporaries this player's start-up may sweep: the
// score file's and the player's own files'.
struct SweptNames {
  std::string scoreFile;
  std::string savedGame;
  std::string settings;
  std::string pendingResult = {};
  std::string gameRecord = {};
  std::string pendingRecord = {};
};

// Removes the temporary files of `names` in `folder` that writers killed
// before they could rename them left behind, and with a score file named
// those of the kept records in the records' folder beside its tables
// (OpenTableRecords, never reached through a link): regular files with one
// link, the player's own, whose writer no longer runs and that are older
// than a minute. Nothing else is ever removed.
void RemoveStaleTemporaries(const std::string& folder, const SweptNames& names);

// The folder part of a path: "." when it has none, "/" for a file in the root.
std::string FolderOf(const std::string& path);

// The name part of a path: what follows its last "/".
std::string NameOf(const std::string& path);

} // namespace falbrik
