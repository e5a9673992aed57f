/*
 * Creates uniquely named temporary files in a folder, writes bytes out whole, and removes a file
 * at scope end while its name is still held.
 */
#include "storage/temporary_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>

#include "storage/temporary_name.h"

namespace falbrik {

bool WriteAllAt(int fd, std::string_view bytes) {
  off_t offset = 0;
  while (!bytes.empty()) {
    // May write less than asked: after 60 of 100 bytes, the next turn writes the last 40 at offset
    // 60.
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

Descriptor CreateTemporary(int folder, const std::string& target, mode_t mode, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName(target, ::getpid(), counter++);
    Descriptor fd(::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    // Only a taken name is worth another number; any other error goes back at once.
    if (fd.valid() || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return Descriptor();
}

TemporaryFile::~TemporaryFile() {
  if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
}

} // namespace falbrik
