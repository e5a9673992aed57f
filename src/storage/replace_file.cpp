// Replacing a data file. The usual way is a temporary file in the same
// folder, synced and renamed over the old one, so that a crash leaves either
// the old file or the new one. Where a rename would take the file away from
// the accounts that share it (the writer may not give the new file the old
// one's owner or group), or the rename is refused (a sticky folder, a folder
// that is not writable), the new contents are copied into the file itself.
#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/descriptor.h"
#include "storage/file_io.h"
#include "storage/temporary_name.h"

namespace falbrik {

namespace {

constexpr int kMaxLinkHops = 40;

// The file a path names once symbolic links are followed, so that a table
// kept on another disk behind a link is replaced there and the link stays.
std::string LinkTarget(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof target) return path;
    std::string next(target, static_cast<std::size_t>(length));
    path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
  }
  return path;
}

bool WriteAllAt(int fd, std::string_view bytes) {
  off_t offset = 0;
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

// Opens a fresh temporary file next to `target`; its name goes to `name`.
int CreateTemporary(const std::string& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName(target, ::getpid(), counter++);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Removes the temporary file on every way out but a successful rename.
class TemporaryFile {
public:
  explicit TemporaryFile(std::string name) : name_(std::move(name)) {}
  ~TemporaryFile() {
    if (!name_.empty()) ::unlink(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  void Renamed() { name_.clear(); }

private:
  std::string name_;
};

// Gives the new file the old one's owner, group and mode. False where the
// writer may not: only root gives a file to another account, and only a
// member of a group gives a file to that group.
bool TakeOverAccess(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
    const uid_t owner = now.st_uid == old.st_uid ? static_cast<uid_t>(-1) : old.st_uid;
    if (::fchown(fd, owner, old.st_gid) != 0) return false;
  }
  // After fchown, which may clear the set-id bits.
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Makes the rename itself durable: without it, a power cut can bring the
// older file back.
void SyncFolder(const std::string& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

bool RenameRefused(int error) { return error == EACCES || error == EPERM; }

// The one way of writing with a moment in which a crash can tear the file:
// between the write and the fsync, the file may hold part of the new
// contents over the old. It keeps the file's owner, group, mode and links,
// and is taken only where a rename cannot keep them or is refused. Callers
// hold the score file's lock around it, as around every write of that file.
FileResult OverwriteInPlace(const std::string& target, std::string_view bytes) {
  Descriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
  if (!fd.valid()) return FileResult::FromErrno(target, errno);
  if (!WriteAllAt(fd.get(), bytes) || ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0 ||
      ::fsync(fd.get()) != 0)
    return FileResult::FromErrno(target, errno);
  if (!fd.Close()) return FileResult::FromErrno(target, errno);
  return FileResult::Done();
}

} // namespace

FileResult ReplaceFileAtomically(const std::string& path, std::string_view bytes, Sharing sharing) {
  const std::string target = LinkTarget(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return FileResult::Failed(target + ": not a regular file");
  if (exists && ::access(target.c_str(), W_OK) != 0) return FileResult::FromErrno(target, errno);

  std::string temporaryName;
  Descriptor fd(CreateTemporary(target, temporaryName));
  if (!fd.valid()) {
    const int error = errno;
    if (exists && RenameRefused(error)) return OverwriteInPlace(target, bytes);
    return FileResult::FromErrno(FolderOf(target), error);
  }
  // Until it is renamed, the temporary file is also a whole, synced copy of
  // the new contents while OverwriteInPlace copies them in.
  TemporaryFile temporary(temporaryName);
  if (!WriteAllAt(fd.get(), bytes) || ::fsync(fd.get()) != 0) return FileResult::FromErrno(target, errno);
  bool keepsAccess = true;
  if (exists)
    keepsAccess = TakeOverAccess(fd.get(), old);
  else if (sharing == Sharing::Shared)
    ShareLikeFolder(fd.get(), target);
  if (!fd.Close()) return FileResult::FromErrno(target, errno);
  if (!keepsAccess) return OverwriteInPlace(target, bytes);

  if (::rename(temporaryName.c_str(), target.c_str()) != 0) {
    const int error = errno;
    if (exists && RenameRefused(error)) return OverwriteInPlace(target, bytes);
    return FileResult::FromErrno(target, error);
  }
  temporary.Renamed();
  SyncFolder(FolderOf(target));
  return FileResult::Done();
}

} // namespace falbrik
