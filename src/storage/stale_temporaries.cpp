// Leftovers of writers killed between creating their temporary file and
// renaming it.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/file_io.h"
#include "storage/temporary_name.h"

namespace falbrik {

namespace {

// Old enough that no writer still at work can own it: a write takes
// milliseconds. The age also guards a writer of the same process id on
// another machine sharing a network folder.
constexpr std::chrono::seconds kStaleAge{60};

bool Runs(pid_t process) { return ::kill(process, 0) == 0 || errno == EPERM; }

} // namespace

void RemoveStaleTemporaries(const std::string& folder) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(listing)) {
    const auto writer = TemporaryWriter(entry->d_name);
    if (!writer || Runs(*writer)) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (std::chrono::seconds(now - info.st_mtime) < kStaleAge) continue;
    ::unlink(path.c_str());
  }
  ::closedir(listing);
}

} // namespace falbrik
