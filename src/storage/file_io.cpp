#include "storage/file_io.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/descriptor.h"

namespace falbrik {

// The folder's group is allowed to members of that group (a setgid folder
// has given it already); group read and write go on whatever the umask left.
void ShareLikeFolder(int fd, const std::string& path) {
  struct stat folder {};
  struct stat file {};
  if (::stat(FolderOf(path).c_str(), &folder) != 0 || ::fstat(fd, &file) != 0) return;
  if (file.st_gid != folder.st_gid && ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid) != 0) return;
  if ((folder.st_mode & S_IWGRP) != 0) ::fchmod(fd, (file.st_mode & 07777) | S_IRGRP | S_IWGRP);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t limit) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  while (bytes.size() < limit) {
    const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
    const ssize_t got = ::read(fd.get(), buffer, wanted);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

int OpenCreating(const std::string& path, int flags, Sharing sharing) {
  const int created = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (created >= 0) {
    if (sharing == Sharing::Shared) ShareLikeFolder(created, path);
    return created;
  }
  if (errno != EEXIST) return -1;
  // An existing file is opened without O_CREAT, which a sticky folder may
  // refuse for another account's file even where the file itself allows it.
  return ::open(path.c_str(), flags | O_CLOEXEC);
}

bool TouchForAppend(const std::string& path, Sharing sharing) {
  Descriptor fd(OpenCreating(path, O_WRONLY | O_APPEND | O_NONBLOCK, sharing));
  return fd.valid();
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool FileHasContent(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

} // namespace falbrik
