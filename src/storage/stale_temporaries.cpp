// Leftovers of writers killed between creating their temporary file and
// renaming it. In a folder that other accounts share, a name that merely
// looks like a temporary may be anyone's file: only the temporaries of this
// player's own data files, which the player's copies made, are removed.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/checked_file.h"
#include "storage/file_io.h"
#include "storage/table_records.h"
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

// True for a temporary of a kept record: other players of the group write
// records there too, so only the temporaries of well-formed record names go.
bool RecordTemporary(std::string_view entry) {
  const std::size_t marker = entry.rfind(".tmp");
  return marker != std::string_view::npos && TemporaryWriter(entry) &&
         ParseKeptRecordFileName(entry.substr(0, marker)).has_value();
}

// Removes the entries of `folder` that `ours` takes for this player's
// temporaries once they are stale: the writer gone, the file old.
template <class Ours>
void SweepFolder(const CheckedFolder& folder, Ours ours) {
  const std::time_t now = std::time(nullptr);
  for (const std::string& name : folder.Names()) {
    if (!ours(std::string_view(name))) continue;
    const auto writer = TemporaryWriter(name);
    if (!writer || Runs(*writer)) continue;
    struct stat info {};
    if (::fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_nlink != 1 || info.st_uid != PlayerAccount())
      continue;
    if (std::chrono::seconds(now - info.st_mtime) < kStaleAge) continue;
    ::unlinkat(folder.fd(), name.c_str(), 0);
  }
}

} // namespace

void RemoveStaleTemporaries(const std::string& folder, const SweptNames& names) {
  CheckedFolder checked;
  if (!CheckedFolder::Open(folder, checked)) return;
  SweepFolder(checked, [&](std::string_view name) { return TemporaryOf(name, names); });
  if (names.scoreFile.empty()) return;
  CheckedFolder records;
  if (OpenTableRecords(checked.PathOf(names.scoreFile), Opening::ReadOnly, records) && records.opened())
    SweepFolder(records, RecordTemporary);
}

} // namespace falbrik
