// Replacing a data file. The usual way is a temporary file in the same
// folder, synced and renamed over the old one, so that a crash leaves either
// the old file or the new one. Where a rename would take the file away from
// the accounts that share it (the writer may not give the new file the old
// one's owner or group), or the rename is refused (a sticky folder, a folder
// that is not writable), the new contents are written into the file itself,
// with a whole synced copy kept beside it until they are complete.
#include <optional>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/file_io.h"
#include "storage/file_lock.h"
#include "storage/replace_file.h"
#include "storage/shared_modes.h"
#include "storage/temporary_file.h"

namespace falbrik {

namespace {

// A copy left by a write cut short is older than what now stands. One the
// installation made (another account's) is emptied, so that it keeps its
// owner; the player's own goes.
void ForgetRecoveredCopy(const CheckedFile& file) {
  const std::string name = file.name + std::string(kRecoveredSuffix);
  CheckedFile copy;
  if (!OpenDataFileIn(file.folder.Copy(), name, Sharing::Shared, Opening::ForWriting, copy) || !copy.exists()) return;
  if (copy.writable && copy.info.st_uid != PlayerAccount())
    (void)!::ftruncate(copy.fd.get(), 0);
  else
    ::unlinkat(file.folder.fd(), name.c_str(), 0);
}

bool RenameRefused(int error) { return error == EACCES || error == EPERM; }

bool WriteWhole(int fd, std::string_view bytes) {
  return ::ftruncate(fd, 0) == 0 && WriteAllAt(fd, bytes) && ::fsync(fd) == 0;
}

// The whole synced copy of new contents kept as NAME.recovered while the
// file itself is written. One that is there already (the installation makes
// it, so that it keeps its owner and no player can edit it) is written into;
// else the synced temporary takes the name.
class RecoveredCopy {
public:
  RecoveredCopy(CheckedFile& file, std::string_view bytes, TemporaryFile& temporary)
      : file_(file),
        name_(file.name + std::string(kRecoveredSuffix)) {
    if (OpenDataFileIn(file.folder.Copy(), name_, Sharing::Shared, Opening::ForWriting, existing_) &&
        existing_.exists() && existing_.writable) {
      kept_ = WriteWhole(existing_.fd.get(), bytes);
    } else if (::renameat(file.folder.fd(), temporary.name().c_str(), file.folder.fd(), name_.c_str()) == 0) {
      temporary.Renamed();
      kept_ = SyncFolder(file.folder).ok();
    }
  }
  bool kept() const { return kept_; }
  std::string path() const { return file_.folder.PathOf(name_); }

private:
  CheckedFile& file_;
  std::string name_;
  CheckedFile existing_;
  bool kept_ = false;
};

// Writes the contents into the file itself. With a copy (the synced
// temporary), the copy is kept first (RecoveredCopy) and the file is
// emptied before the write, so that a write cut short leaves a file that
// reads as incomplete beside a whole copy; readers then take the copy.
// Without one (no temporary could be made in the folder) the new contents
// go over the old, which is the best that can be done there.
FileResult OverwriteInPlace(CheckedFile& file, std::string_view bytes, TemporaryFile* temporary) {
  const std::string path = file.path();
  std::optional<RecoveredCopy> copy;
  if (temporary != nullptr) copy.emplace(file, bytes, *temporary);
  const bool copyKept = copy && copy->kept();
  // Where a copy could be made it must stand before the file is touched.
  if (copy && !copyKept)
    return FileResult::Failed(path + ": no whole copy of the new contents could be kept beside it (" + copy->path() +
                              "), so it was left as it was.");
  const int fd = file.fd.get();
  const bool written =
      (copyKept ? WriteWhole(fd, bytes)
                : WriteAllAt(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0);
  if (!written) {
    const int error = errno;
    if (!copyKept) return FileResult::FromErrno(path, error);
    // Emptied, the torn file can never pass for a whole one.
    (void)!::ftruncate(fd, 0);
    return FileResult::Failed(FileResult::FromErrno(path, error).reason() + "\r\nThe new contents are kept whole in " +
                              copy->path() + ".");
  }
  // Whole again, the file must never have the copy stand in for it later.
  if (copyKept) ForgetRecoveredCopy(file);
  ::fstat(fd, &file.info);
  return FileResult::Done();
}

} // namespace

FileResult SyncFolder(int folder, const std::string& shown) {
  if (::fsync(folder) == 0) return FileResult::Done();
  // Some network and FUSE file systems cannot sync a folder at all; that is
  // no failure of this write.
  if (errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EROFS) return FileResult::Done();
  return FileResult::Failed(FileResult::FromErrno(shown, errno).reason() +
                            "\r\nThe change may not survive a power cut.");
}

FileResult SyncFolder(const CheckedFolder& folder) { return SyncFolder(folder.fd(), folder.path()); }

FileResult ReplaceContents(CheckedFile& file, std::string_view bytes, Sharing sharing) {
  const std::string path = file.path();
  if (file.exists() && !file.writable) return file.NotWritable();
  std::string temporaryName;
  // A group's file is never written in place: that way would follow the
  // copy's name beside it through a link of the folder's owner, who is
  // only another player there.
  const bool inPlace = sharing != Sharing::Group;
  Descriptor fd = CreateTemporary(file.folder.fd(), file.name, NewFileMode(sharing), temporaryName);
  if (!fd.valid()) {
    const int error = errno;
    if (inPlace && file.exists() && RenameRefused(error)) return OverwriteInPlace(file, bytes, nullptr);
    return FileResult::FromErrno(file.folder.path(), error);
  }
  TemporaryFile temporary(file.folder.fd(), temporaryName);
  if (!WriteAllAt(fd.get(), bytes) || ::fsync(fd.get()) != 0) return FileResult::FromErrno(path, errno);
  bool keepsAccess = true;
  if (file.exists())
    keepsAccess = TakeOverAccess(fd.get(), file.info, sharing);
  else if (sharing != Sharing::Private)
    ShareLikeFolder(fd.get(), file.folder.info());
  if (!keepsAccess && !inPlace)
    return FileResult::Failed(path + ": its group and mode could not be kept, so it was left as it was.");
  if (!keepsAccess) return OverwriteInPlace(file, bytes, &temporary);

  if (file.exists() && !StillNamed(file))
    return FileResult::Failed(path + ": something else was put at this name while it was being written; "
                                     "nothing was written.");
  if (::renameat(file.folder.fd(), temporaryName.c_str(), file.folder.fd(), file.name.c_str()) != 0) {
    const int error = errno;
    if (inPlace && file.exists() && RenameRefused(error)) return OverwriteInPlace(file, bytes, &temporary);
    return FileResult::FromErrno(path, error);
  }
  temporary.Renamed();
  file.fd = std::move(fd);
  file.writable = true;
  ::fstat(file.fd.get(), &file.info);
  if (sharing == Sharing::Shared) ForgetRecoveredCopy(file);
  return SyncFolder(file.folder);
}

FileResult OpenOwnFileLocked(const std::string& path, CheckedFile& file) {
  // A try that finds another file at the name once the lock is had has lost
  // to another copy's rename, which is over by then: it opens the new file.
  const auto deadline = std::chrono::steady_clock::now() + kOwnFileLockPatience;
  do {
    if (FileResult opened = OpenDataFile(path, Sharing::Private, Opening::Creating, file); !opened) return opened;
    if (!file.writable) return file.NotWritable();
    const auto patience =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (FileResult locked = WaitForLock(file.fd.get(), /*writable=*/true, path, patience); !locked) return locked;
    if (StillNamed(file)) return FileResult::Done();
  } while (std::chrono::steady_clock::now() < deadline);
  return FileResult::Failed(path + " is in use by another copy of the game.");
}

FileResult ReplaceFileAtomically(const std::string& path, std::string_view bytes, Sharing sharing) {
  CheckedFile file;
  if (sharing == Sharing::Private) {
    if (FileResult opened = OpenOwnFileLocked(path, file); !opened) return opened;
  } else if (FileResult opened = OpenDataFile(path, sharing, Opening::ForWriting, file); !opened) {
    return opened;
  }
  return ReplaceContents(file, bytes, sharing);
}

} // namespace falbrik
