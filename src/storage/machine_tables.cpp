/*
 * Reads the machine's score file after checking the type, owner, link count and permission bits
 * that show whose work it is. The checks look at open descriptors, not at paths, so what was
 * checked is what gets read, even if the name is given to another file meanwhile. The folder's
 * permissions are tested in ReadMachineTables, the file's own state in MachineTablesProblem.
 */
#include "storage/machine_tables.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "storage/checked_file.h"
#include "storage/descriptor.h"
#include "storage/file_io.h"

namespace falbrik {

namespace {

constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;

FileResult NotBelieved(const std::string& path, const char* why) {
  return FileResult::Failed(path + " " + why + ", so it may not be the score keeper's work.");
}

} // namespace

const char* MachineTablesProblem(const struct stat& file, const struct stat& folder) {
  if (!S_ISREG(file.st_mode)) return "is not a regular file";
  // A hard link shares its original's owner and mode, so some other file of the owner's linked in
  // here would pass the two tests below; the count gives it away.
  if (file.st_nlink != 1) return "has other names (hard links)";
  if (file.st_uid != folder.st_uid) return "does not belong to the owner of its folder";
  if ((file.st_mode & kOthersWrite) != 0) return "can be written by other accounts than its owner";
  return nullptr;
}

FileResult ReadMachineTables(const std::string& path, std::optional<std::string>& bytes) {
  bytes.reset();
  const std::string folderPath = FolderOf(path);
  const Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return errno == ENOENT ? FileResult::Done() : FileResult::FromErrno(folderPath, errno);
  struct stat folderInfo {};
  if (::fstat(folder.get(), &folderInfo) != 0) return FileResult::FromErrno(folderPath, errno);
  // Anyone who may write the folder may put anything at the tables' name.
  if ((folderInfo.st_mode & kOthersWrite) != 0)
    return NotBelieved(folderPath, "can be written by other accounts than its owner");
  // Not blocking: a pipe at the name would wait for a writer forever.
  const Descriptor file(
      ::openat(folder.get(), NameOf(path).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) {
    if (errno == ENOENT) return FileResult::Done();
    // O_NOFOLLOW makes the opening fail with ELOOP when the name itself is a link.
    if (errno == ELOOP) return NotBelieved(path, "is a symbolic link");
    return FileResult::FromErrno(path, errno);
  }
  struct stat fileInfo {};
  if (::fstat(file.get(), &fileInfo) != 0) return FileResult::FromErrno(path, errno);
  if (const char* problem = MachineTablesProblem(fileInfo, folderInfo)) return NotBelieved(path, problem);
  // Read into a local first, so that a failed read leaves `bytes` empty.
  std::string read;
  if (!ReadFrom(file.get(), read, kMaxDataFileBytes)) return FileResult::FromErrno(path, errno);
  bytes = std::move(read);
  return FileResult::Done();
}

} // namespace falbrik
