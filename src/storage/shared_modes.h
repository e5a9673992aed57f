#pragma once
// Who may use a data file the program creates or replaces.

#include <sys/stat.h>

#include "storage/checked_file.h"

namespace falbrik {

// The mode a new file is created with (before the umask).
mode_t NewFileMode(Sharing sharing);

// Makes a newly created shared file (or folder) the folder's: its group,
// group-writable when the folder is. Whatever the umask, no shared file is
// ever writable by others. Failures leave it as it is.
void ShareLikeFolder(int fd, const struct stat& folder);

// Gives a replacement the old file's group and mode (a shared file never
// writable by others), and its owner but for a Group file, which stays the
// writer's. False where the writer may not: only root gives a file to
// another account, and only a member of a group gives a file to that group.
bool TakeOverAccess(int fd, const struct stat& old, Sharing sharing);

} // namespace falbrik
