#pragma once
// The few file operations the data files need, on POSIX: reading a whole
// file, creating one as an append-open does, and replacing one atomically.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "storage/file_result.h"

namespace falbrik {

// Data files are small; this bound keeps a hostile one (or a device posing as
// one) from exhausting memory or hanging the reader. Bytes past it are not read.
inline constexpr std::size_t kMaxDataFileBytes = 16 * 1024 * 1024;

// Who a data file is for. The score file and its lock are shared by every
// account that plays from the folder: created, they take the folder's group,
// and are group-writable when the folder is, whatever the creator's umask. A
// player's own files keep the ordinary umask.
enum class Sharing { Private, Shared };

// The bytes of a regular file, at most `limit` of them; nothing when the file
// cannot be opened or is not a regular file.
std::optional<std::string> ReadFileBytes(const std::string& path,
                                         std::size_t limit = kMaxDataFileBytes);

// Opens the file for appending and closes it at once: creates an empty file
// when there is none, leaves an existing one unchanged. False when the file
// could not be opened so (no write permission on the folder or the file).
bool TouchForAppend(const std::string& path, Sharing sharing = Sharing::Private);

// open(2) of `path` with `flags` (which hold no O_CREAT), creating the file
// first when it is missing, made shared as `sharing` says. -1 with errno set
// when it cannot be opened.
int OpenCreating(const std::string& path, int flags, Sharing sharing);

// Makes a newly created file shared as Sharing::Shared says; failures leave
// it as it is.
void ShareLikeFolder(int fd, const std::string& path);

// Replaces the file's contents with `bytes`, so that the old contents stay
// whole when anything fails (see replace_file.cpp for the one exception).
// A symbolic link is followed and kept; the file it names is replaced. The
// new file keeps the old one's owner, group and mode. A file that exists but
// may not be written is left alone and counts as a failure, as opening it
// for writing would. The failure's reason is fit to show the player.
FileResult ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                                 Sharing sharing = Sharing::Private);

// Removes the temporary files in `folder` that writers killed before they
// could rename them left behind: those whose writer no longer runs and that
// are older than a minute.
void RemoveStaleTemporaries(const std::string& folder);

// True when something (a file, folder or link, even a broken one) is there.
bool PathExists(const std::string& path);

// True when the path names a regular file that holds at least one byte.
bool FileHasContent(const std::string& path);

// The folder part of a path: "." when it has none, "/" for a file in the root.
std::string FolderOf(const std::string& path);

} // namespace falbrik
