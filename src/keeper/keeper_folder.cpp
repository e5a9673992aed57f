/*
 * Keeps the score keeper's folder open as a descriptor and reaches its entries by name relative to
 * it, so a path that later leads elsewhere does not matter. Open must come first, then Lock, then
 * Sweep, which relies on the lock being held; ReadTables must come before WriteTables. ReadTables
 * leaves the identity of the file it read in tables_, and WriteTables compares that with the name
 * just before its rename.
 */
#include "keeper/keeper_folder.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "storage/checked_file.h"
#include "storage/file_io.h"
#include "storage/file_lock.h"
#include "storage/machine_tables.h"
#include "storage/replace_file.h"
#include "storage/tables_location.h"
#include "storage/temporary_file.h"

namespace falbrik {

namespace {

// O_NONBLOCK keeps the opening of a FIFO found at a name from waiting for a writer, and O_NOCTTY
// keeps a terminal from becoming the process's controlling one.
constexpr int kNoFollow = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// A sweep goes no deeper than this into folders it finds: no keeper makes
// any, so one deeper than that was built to make the sweep work long.
constexpr int kDeepestSweep = 16;

FileResult Refused(const std::string& path, std::string_view why) {
  return FileResult::Failed(path + ": " + std::string(why));
}

// Removes `name` in `folder`, a folder with everything in it.
void RemoveEntry(int folder, const char* name, int depth) {
  // Unlinking a folder fails with EISDIR on Linux and EPERM under POSIX; any other error leaves
  // the entry where it is.
  if (::unlinkat(folder, name, 0) == 0 || (errno != EISDIR && errno != EPERM)) return;
  // Sweep starts at depth 0, so folders at depths 0 to 15 are opened and emptied. One at depth 16
  // goes straight to the final unlinkat, which removes it only when it is empty.
  if (depth < kDeepestSweep) {
    const int inner = ::openat(folder, name, O_RDONLY | O_DIRECTORY | kNoFollow);
    if (inner < 0) return;
    // On success the listing owns `inner` and closedir closes it; only when fdopendir fails must
    // it be closed by hand.
    if (DIR* listing = ::fdopendir(inner)) {
      while (const dirent* entry = ::readdir(listing)) {
        const std::string_view entryName = entry->d_name;
        if (entryName != "." && entryName != "..") RemoveEntry(inner, entry->d_name, depth + 1);
      }
      ::closedir(listing);
    } else {
      ::close(inner);
    }
  }
  ::unlinkat(folder, name, AT_REMOVEDIR);
}

} // namespace

FileResult KeeperFolder::Open(const std::string& path, KeeperFolder& out) {
  Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.valid()) return FileResult::FromErrno(path, errno);
  struct stat info {};
  if (::fstat(folder.get(), &info) != 0) return FileResult::FromErrno(path, errno);
  // The mode is masked with 022: 0755 passes, while 0775 leaves 020 and is refused.
  if (info.st_uid != ::geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return Refused(path, "not the score keeper's own folder (it must belong to the keeper's account and be "
                         "writable by it alone); nothing was changed.");
  // `out` is filled only after the checks have passed, so a refused folder leaves it as it was.
  out.folder_ = std::move(folder);
  out.folderInfo_ = info;
  out.path_ = path;
  return FileResult::Done();
}

std::string KeeperFolder::PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

FileResult KeeperFolder::Lock(std::chrono::milliseconds patience) {
  const std::string name(kKeeperLockName);
  const std::string path = PathOf(name);
  Descriptor lock(::openat(folder_.get(), name.c_str(), O_RDWR | O_CREAT | kNoFollow, kKeeperLockMode));
  if (!lock.valid()) return FileResult::FromErrno(path, errno);
  struct stat info {};
  if (::fstat(lock.get(), &info) != 0) return FileResult::FromErrno(path, errno);
  // The link count must be 1, because the fchmod below would otherwise also change a file that is
  // known by another name.
  if (!S_ISREG(info.st_mode) || info.st_nlink != 1 || info.st_uid != ::geteuid())
    return Refused(path, "not the score keeper's own lock file; an administrator can remove it.");
  // Only keepers ever open the lock: with it readable to nobody else, no
  // player can hold it and keep every other account's result out.
  if ((info.st_mode & 07777) != kKeeperLockMode && ::fchmod(lock.get(), kKeeperLockMode) != 0)
    return FileResult::FromErrno(path, errno);
  // The steady clock keeps a change of the system time from stretching or cutting the wait. The
  // pauses run 1, 2, 4, then 8 ms, and the lock is tried once even when `patience` is zero.
  const auto deadline = std::chrono::steady_clock::now() + patience;
  auto retry = std::chrono::milliseconds(1);
  for (;;) {
    // The zeroed start and length cover the whole file however long it grows, and l_pid has to be
    // 0 for an F_OFD_SETLK request.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // This lock belongs to the open file description, not the process, so closing some other
    // descriptor of the same file does not drop it.
    if (::fcntl(lock.get(), F_OFD_SETLK, &whole) == 0) break;
    if (errno != EAGAIN && errno != EACCES && errno != EINTR)
      return Refused(path, FileResult::FromErrno("the lock could not be taken", errno).reason());
    if (std::chrono::steady_clock::now() >= deadline) return TablesInUse();
    std::this_thread::sleep_for(retry);
    retry = std::min(retry * 2, std::chrono::milliseconds(8));
  }
  lock_ = std::move(lock);
  return FileResult::Done();
}

void KeeperFolder::Sweep() const {
  // closedir closes the descriptor it was given, so the listing gets a duplicate and folder_ stays
  // open. The duplicate shares its read position with folder_, hence the rewind. If duplicating
  // fails, fdopendir gets -1 and nothing is swept.
  DIR* listing = ::fdopendir(::fcntl(folder_.get(), F_DUPFD_CLOEXEC, 0));
  if (listing == nullptr) return;
  ::rewinddir(listing);
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || name == kKeeperTablesName || name == kKeeperLockName) continue;
    RemoveEntry(folder_.get(), entry->d_name, 0);
  }
  ::closedir(listing);
}

FileResult KeeperFolder::ReadTables(std::string& bytes) {
  bytes.clear();
  // Set before anything can fail. After a failed read tables_ is still zero, so WriteTables would
  // go ahead only if nothing is at the name.
  tablesRead_ = true;
  tables_ = {};
  const std::string name(kKeeperTablesName);
  const std::string path = PathOf(name);
  const Descriptor file(::openat(folder_.get(), name.c_str(), O_RDONLY | kNoFollow));
  // A missing file is a success with empty `bytes`, as on the first run.
  if (!file.valid()) return errno == ENOENT ? FileResult::Done() : FileResult::FromErrno(path, errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return FileResult::FromErrno(path, errno);
  // The folder is the keeper's own (Open), so its owner's file is the
  // keeper's: the game holds the tables to the same rule.
  if (const char* problem = MachineTablesProblem(info, folderInfo_))
    return Refused(path, std::string(problem) + ", so it is not the score keeper's own file and is not used. An "
                                                "administrator can remove it, and the keeper makes the tables again.");
  if (static_cast<std::size_t>(info.st_size) > kMaxDataFileBytes) return Refused(path, "too large to be the tables.");
  if (!ReadFrom(file.get(), bytes, kMaxDataFileBytes)) return FileResult::FromErrno(path, errno);
  tables_ = info;
  return FileResult::Done();
}

FileResult KeeperFolder::WriteTables(std::string_view bytes) {
  const std::string name(kKeeperTablesName);
  const std::string path = PathOf(name);
  if (!tablesRead_) return Refused(path, "the tables were not read before they were written.");
  std::string temporaryName;
  Descriptor fd = CreateTemporary(folder_.get(), name, kKeeperTablesMode, temporaryName);
  if (!fd.valid()) return FileResult::FromErrno(path_, errno);
  TemporaryFile temporary(folder_.get(), temporaryName);
  // The data is synced before the rename, so that after a crash the name does not lead to a file
  // whose contents never reached the disk. The fchmod sets the exact mode whatever the umask was.
  if (!WriteAllAt(fd.get(), bytes) || ::fchmod(fd.get(), kKeeperTablesMode) != 0 || ::fsync(fd.get()) != 0)
    return FileResult::FromErrno(path, errno);
  struct stat now {};
  const bool present = ::fstatat(folder_.get(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
  if (!present && errno != ENOENT) return FileResult::FromErrno(path, errno);
  // Device and inode together identify the file. If inode 40 was read and the name now holds inode
  // 41, or nothing, the write is refused; if none was read, the name must still be free.
  const bool sameAsRead =
      tables_.st_ino == 0 ? !present : present && now.st_dev == tables_.st_dev && now.st_ino == tables_.st_ino;
  if (!sameAsRead)
    return Refused(path, "something else was put at this name while the tables were being written; nothing was "
                         "written.");
  if (::renameat(folder_.get(), temporaryName.c_str(), folder_.get(), name.c_str()) != 0)
    return FileResult::FromErrno(path, errno);
  temporary.Renamed();
  // Remembers the new file, so that another WriteTables can follow without a fresh read.
  if (::fstat(fd.get(), &tables_) != 0) tables_ = {};
  // The rename itself lasts through a crash only once the folder is synced. A failure here is
  // reported although the new tables are already in place.
  return SyncFolder(folder_.get(), path_);
}

} // namespace falbrik
