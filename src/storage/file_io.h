#pragma once
// The few file operations the data files need, on POSIX: reading a whole
// file, creating one as an append-open does, and replacing one atomically.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace falbrik {

// Data files are small; this bound keeps a hostile one (or a device posing as
// one) from exhausting memory or hanging the reader. Bytes past it are not read.
inline constexpr std::size_t kMaxDataFileBytes = 16 * 1024 * 1024;

// The bytes of a regular file, at most `limit` of them; nothing when the file
// cannot be opened or is not a regular file.
std::optional<std::string> ReadFileBytes(const std::string& path,
                                         std::size_t limit = kMaxDataFileBytes);

// Opens the file for appending and closes it at once: creates an empty file
// when there is none, leaves an existing one unchanged. False when the file
// could not be opened so (no write permission on the folder or the file).
bool TouchForAppend(const std::string& path);

// Writes the bytes to a temporary file in the same folder, flushes it to the
// disk and renames it over `path`, so that the old file stays whole when
// anything fails. A file that exists but may not be written is left alone and
// counts as a failure, as opening it for writing would. Keeps the old file's
// permission bits.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// True when something (a file, folder or link, even a broken one) is there.
bool PathExists(const std::string& path);

// True when the path names a regular file that holds at least one byte.
bool FileHasContent(const std::string& path);

} // namespace falbrik
