// Leftovers of writers killed between creating their temporary file and
// renaming it. In a folder that other accounts share, a name that merely
// looks like a temporary may be anyone's file: only the temporaries of this
// player's own data files, which the player's copies made, are removed.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/checked_file.h"
#include "storage/file_io.h"
#include "storage/temporary_name.h"

namespace falbrik {

namespace {

// Old enough that no writer still at work can own it: a write takes
// milliseconds. The age also guards a writer of the same process id on
// another machine sharing a network folder.
constexpr std::chrono::seconds kStaleAge{60};

bool Runs(pid_t process) { return ::kill(process, 0) == 0 || errno == EPERM; }

// True for TemporaryName(target, ...) of one of the names: the target's
// name, ".tmp", a process id, "." and a counter.
bool TemporaryOf(std::string_view entry, const SweptNames& names) {
  for (const std::string* target : {&names.scoreFile, &names.savedGame, &names.settings, &names.pendingResult,
                                    &names.gameRecord, &names.pendingRecord}) {
    if (!target->empty() && entry.starts_with(*target) && entry.substr(target->size()).starts_with(".tmp") &&
        TemporaryWriter(entry))
      return true;
  }
  return false;
}

} // namespace

void RemoveStaleTemporaries(const std::string& folder, const SweptNames& names) {
  CheckedFolder checked;
  if (!CheckedFolder::Open(folder, checked)) return;
  // The listing gets a descriptor of its own; removals go through the
  // checked one.
  DIR* listing = ::fdopendir(::fcntl(checked.fd(), F_DUPFD_CLOEXEC, 0));
  if (listing == nullptr) return;
  ::rewinddir(listing);
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(listing)) {
    if (!TemporaryOf(entry->d_name, names)) continue;
    const auto writer = TemporaryWriter(entry->d_name);
    if (!writer || Runs(*writer)) continue;
    struct stat info {};
    if (::fstatat(checked.fd(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_nlink != 1 || info.st_uid != PlayerAccount())
      continue;
    if (std::chrono::seconds(now - info.st_mtime) < kStaleAge) continue;
    ::unlinkat(checked.fd(), entry->d_name, 0);
  }
  ::closedir(listing);
}

} // namespace falbrik
