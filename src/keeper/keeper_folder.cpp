#include "keeper/keeper_folder.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "keeper/stored_name.h"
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

// Opens of a name that each found a file replaced at once: each replace is
// a keeper's whole write under its lock, so a reader meets a few at most.
constexpr int kReplacedRetries = 64;

FileResult Refusal(const std::string& path, std::string_view why) {
  return FileResult::Failed(path + ": " + std::string(why));
}

// The rule for the keeper's folder and every folder in it.
bool OwnFolder(const struct stat& info) {
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Calls `visit` with the name of each entry in `folder` but "." and "..".
template <class Visit>
void ForEachEntry(int folder, Visit visit) {
  DIR* listing = ::fdopendir(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  if (listing == nullptr) return;
  // The copy shares its place in the listing with `folder`.
  ::rewinddir(listing);
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") visit(entry->d_name);
  }
  ::closedir(listing);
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

// Removes every entry of `folder` that `keep` does not keep.
template <class Keep>
void SweepEntries(int folder, Keep keep) {
  ForEachEntry(folder, [&](const char* name) {
    if (!keep(std::string_view(name))) RemoveEntry(folder, name, 0);
  });
}

// Whether `name` in `folder` is a file the keeper would read, seen without
// opening it: no pipe is opened, and no link followed.
bool HoldsOwnFile(int folder, std::string_view name, const struct stat& folderInfo) {
  struct stat info {};
  return ::fstatat(folder, std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
         MachineTablesProblem(info, folderInfo) == nullptr;
}

FileResult NotOwnFolder(const std::string& path) {
  return Refusal(path, "not the score keeper's own folder (it must belong to the keeper's account and be "
                       "writable by it alone); nothing was changed.");
}

} // namespace

FileResult KeeperFolder::Open(const std::string& path, KeeperFolder& out) {
  Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.valid()) return FileResult::FromErrno(path, errno);
  struct stat info {};
  if (::fstat(folder.get(), &info) != 0) return FileResult::FromErrno(path, errno);
  if (!OwnFolder(info)) return NotOwnFolder(path);
  out.folder_ = std::move(folder);
  out.folderInfo_ = info;
  out.path_ = path;
  return FileResult::Done();
}

FileResult KeeperFolder::OpenFolder(std::string_view name, mode_t mode, KeeperFolder& out) const {
  const std::string entry(name);
  const std::string path = PathOf(name);
  const bool made = ::mkdirat(folder_.get(), entry.c_str(), mode) == 0;
  if (!made && errno != EEXIST) return FileResult::FromErrno(path, errno);
  Descriptor folder(::openat(folder_.get(), entry.c_str(), O_RDONLY | O_DIRECTORY | kNoFollow));
  if (!folder.valid()) {
    if (errno == ELOOP || errno == ENOTDIR) return NotOwnFolder(path);
    return FileResult::FromErrno(path, errno);
  }
  struct stat info {};
  if (::fstat(folder.get(), &info) != 0) return FileResult::FromErrno(path, errno);
  // The umask may have taken bits from a new folder's mode.
  if (made && (info.st_mode & 07777) != mode &&
      (::fchmod(folder.get(), mode) != 0 || ::fstat(folder.get(), &info) != 0))
    return FileResult::FromErrno(path, errno);
  if (!OwnFolder(info)) return NotOwnFolder(path);
  if (made)
    if (FileResult synced = SyncFolder(folder_.get(), path_); !synced) return synced;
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
  if (!S_ISREG(info.st_mode) || info.st_nlink != 1 || info.st_uid != ::geteuid())
    return Refusal(path, "not the score keeper's own lock file; an administrator can remove it.");
  // Only keepers ever open the lock: with it readable to nobody else, no
  // player can hold it and keep every other account's result out.
  if ((info.st_mode & 07777) != kKeeperLockMode && ::fchmod(lock.get(), kKeeperLockMode) != 0)
    return FileResult::FromErrno(path, errno);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  auto retry = std::chrono::milliseconds(1);
  for (;;) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(lock.get(), F_OFD_SETLK, &whole) == 0) break;
    if (errno != EAGAIN && errno != EACCES && errno != EINTR)
      return Refusal(path, FileResult::FromErrno("the lock could not be taken", errno).reason());
    if (std::chrono::steady_clock::now() >= deadline) return TablesInUse();
    std::this_thread::sleep_for(retry);
    retry = std::min(retry * 2, std::chrono::milliseconds(8));
  }
  lock_ = std::move(lock);
  return FileResult::Done();
}

void KeeperFolder::Sweep() const {
  SweepEntries(folder_.get(), [&](std::string_view name) {
    if (name == kKeeperTablesName || name == kKeeperLockName) return true;
    if (name == kDealtSeedsName || name == kNameOwnersName) return HoldsOwnFile(folder_.get(), name, folderInfo_);
    if (name != kKeptRecordsName) return false;
    const Descriptor records(::openat(folder_.get(), std::string(name).c_str(), O_RDONLY | O_DIRECTORY | kNoFollow));
    struct stat info {};
    if (!records.valid() || ::fstat(records.get(), &info) != 0 || !OwnFolder(info)) return false;
    SweepEntries(records.get(), [&](std::string_view record) {
      return ParseKeptRecordFileName(record).has_value() && HoldsOwnFile(records.get(), record, info);
    });
    return true;
  });
}

FileResult KeeperFolder::OpenChecked(std::string_view name, Descriptor& file, struct stat& info) {
  const std::string entry(name);
  const std::string path = PathOf(name);
  found_.erase(entry);
  info = {};
  // A file with no name left was replaced by another keeper's rename between
  // the open and the look at it: only a read without the lock (the dealt
  // seeds' snapshot) meets one, and the name then holds the whole new file.
  bool looked = false;
  for (int attempt = 0; attempt < kReplacedRetries; ++attempt) {
    file = Descriptor(::openat(folder_.get(), entry.c_str(), O_RDONLY | kNoFollow));
    looked = file.valid() && ::fstat(file.get(), &info) == 0;
    if (!looked || info.st_nlink != 0) break;
  }
  const auto notOwn = [&](std::string_view problem) {
    file = Descriptor();
    return Refusal(path, std::string(problem) + ", so it is not the score keeper's own file and is not used. An "
                                                "administrator can remove it, and the keeper makes it again.");
  };
  if (!file.valid()) {
    if (errno == ELOOP) return notOwn("is a symbolic link");
    if (errno != ENOENT) return FileResult::FromErrno(path, errno);
    found_.emplace(entry, info);
    return FileResult::Done();
  }
  if (!looked) return FileResult::FromErrno(path, errno);
  // The folder is the keeper's own (Open), so its owner's file is the
  // keeper's: the game holds the tables to the same rule.
  if (const char* problem = MachineTablesProblem(info, folderInfo_)) return notOwn(problem);
  found_.emplace(entry, info);
  return FileResult::Done();
}

FileResult KeeperFolder::Examine(std::string_view name) {
  Descriptor file;
  struct stat info {};
  return OpenChecked(name, file, info);
}

FileResult KeeperFolder::Read(std::string_view name, std::string& bytes) {
  bytes.clear();
  Descriptor file;
  struct stat info {};
  if (FileResult opened = OpenChecked(name, file, info); !opened || !file.valid()) return opened;
  const std::string path = PathOf(name);
  // What could not be read whole is no more replaced than what was refused.
  FileResult read = FileResult::Done();
  if (static_cast<std::size_t>(info.st_size) > kMaxDataFileBytes)
    read = Refusal(path, "too large to be the score keeper's file.");
  else if (!ReadFrom(file.get(), bytes, kMaxDataFileBytes))
    read = FileResult::FromErrno(path, errno);
  if (!read) found_.erase(std::string(name));
  return read;
}

FileResult KeeperFolder::Replace(std::string_view name, std::string_view bytes, mode_t mode) {
  const std::string entry(name);
  const std::string path = PathOf(name);
  const auto found = found_.find(name);
  if (found == found_.end()) return Refusal(path, "it was not read before it was written.");
  std::string temporaryName;
  Descriptor fd = CreateTemporary(folder_.get(), entry, mode, temporaryName);
  if (!fd.valid()) return FileResult::FromErrno(path_, errno);
  TemporaryFile temporary(folder_.get(), temporaryName);
  if (!WriteAllAt(fd.get(), bytes) || ::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0)
    return FileResult::FromErrno(path, errno);
  struct stat now {};
  const bool present = ::fstatat(folder_.get(), entry.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
  if (!present && errno != ENOENT) return FileResult::FromErrno(path, errno);
  const struct stat& before = found->second;
  const bool sameAsRead =
      before.st_ino == 0 ? !present : present && now.st_dev == before.st_dev && now.st_ino == before.st_ino;
  if (!sameAsRead)
    return Refusal(path, "something else was put at this name while it was being written; nothing was written.");
  if (::renameat(folder_.get(), temporaryName.c_str(), folder_.get(), entry.c_str()) != 0)
    return FileResult::FromErrno(path, errno);
  temporary.Renamed();
  if (::fstat(fd.get(), &found->second) != 0) found_.erase(found);
  return SyncFolder(folder_.get(), path_);
}

FileResult KeeperFolder::Remove(std::string_view name) {
  found_.erase(std::string(name));
  if (::unlinkat(folder_.get(), std::string(name).c_str(), 0) != 0)
    return errno == ENOENT ? FileResult::Done() : FileResult::FromErrno(PathOf(name), errno);
  return SyncFolder(folder_.get(), path_);
}

std::vector<std::string> KeeperFolder::Names() const {
  std::vector<std::string> names;
  ForEachEntry(folder_.get(), [&](const char* name) { names.emplace_back(name); });
  return names;
}

} // namespace falbrik
