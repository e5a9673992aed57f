/*
 * Splits paths at their last slash and reads regular files by path.
 */
#include "storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/descriptor.h"

namespace falbrik {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // Cutting "/top.dat" at its slash would leave an empty folder name, so the root is kept.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t limit) {
  // O_NONBLOCK keeps a pipe without a writer from blocking the open before the type check on the
  // descriptor can reject it.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::string bytes;
  if (!ReadFrom(fd.get(), bytes, limit)) return std::nullopt;
  return bytes;
}

} // namespace falbrik
