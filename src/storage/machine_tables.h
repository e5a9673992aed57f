#pragma once
// The machine's tables (kSharedGamesFolder) are written by the score keeper
// alone, as its own account, which owns their folder. Whatever else lies at
// their name (a link, a second name of some file, a file another account
// made or may write) is not the keeper's work, so its numbers, names and
// message of the day are not shown to anyone.

#include <sys/stat.h>

#include <optional>
#include <string>

#include "storage/file_result.h"

namespace falbrik {

// Reads the machine's score file at `path`. Its folder is opened, then the
// file in it without following a link. The file is read only when it is a
// regular file with one name, belongs to the folder's owner and may be
// written by no other account, in a folder that no other account may write.
// Done with `bytes` holding the file's contents, or nothing when there is no
// file (or no folder); else why the tables are not believed, in words fit to
// show the player, with nothing read.
FileResult ReadMachineTables(const std::string& path, std::optional<std::string>& bytes);

// Why the open file `file` in the folder `folder` is not the keeper's work:
// not a regular file, other names, another owner than the folder's, or
// writable by another account. Nothing when it is. The game's reading above
// and the keeper's own reading hold the tables to this one rule.
const char* MachineTablesProblem(const struct stat& file, const struct stat& folder);

} // namespace falbrik
