#pragma once
// Writing a checked data file: replaced whole through a temporary beside
// it, or written in place where a rename cannot keep who may use it.

#include <chrono>
#include <string>
#include <string_view>

#include "storage/checked_file.h"
#include "storage/file_result.h"

namespace falbrik {

// The whole synced copy of new contents that a write in place keeps beside
// the file until the file holds them completely: "Falbrik.txt.recovered".
inline constexpr std::string_view kRecoveredSuffix = ".recovered";

// How long a copy waits for another copy of the same player to finish with
// one of the player's own files.
inline constexpr std::chrono::milliseconds kOwnFileLockPatience{5000};

// Makes `bytes` the file's contents. A temporary file is made in the file's
// folder (O_EXCL), written, synced and given the old file's owner, group and
// mode; it is renamed over the file only while the name still names the
// checked file. Where the rename cannot keep the owner and group or is
// refused, the file is written in place through its descriptor (see
// replace_file.cpp); a Group file never is, and that fails. Afterwards `file` describes the new file. A missing file
// is created (shared as `sharing` says). The old contents stay whole on
// failure, whose reason is fit to show the player.
FileResult ReplaceContents(CheckedFile& file, std::string_view bytes, Sharing sharing);

// Syncs the folder so that a rename in it survives a power cut. A file
// system that cannot sync a folder (EINVAL, ENOTSUP) is no failure.
FileResult SyncFolder(const CheckedFolder& folder);
// The same for a folder descriptor, named `shown` in a failure.
FileResult SyncFolder(int folder, const std::string& shown);

// Opens a player's own file for a change: created empty when missing,
// locked (an open-file-description lock on its own descriptor) against the
// player's other copies, and checked to still be the file at its name once
// the lock is had. Closing the descriptor lets go of the lock.
FileResult OpenOwnFileLocked(const std::string& path, CheckedFile& file);

} // namespace falbrik
