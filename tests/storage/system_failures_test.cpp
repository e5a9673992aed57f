// Failures the system seldom gives, brought on by wrapping its calls (the
// program is linked with --wrap=fsync and --wrap=flock): a folder sync that
// fails, and a lock that cannot be taken at all. Each is told, never taken
// for success.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "storage/file_io.h"
#include "storage/score_lock.h"
#include "test_files.h"

namespace {

// The error a folder's fsync and a taking flock fail with; 0 while they work.
int folderSyncError = 0;
int flockError = 0;

} // namespace

extern "C" {
int __real_fsync(int fd);
int __real_flock(int fd, int operation);

int __wrap_fsync(int fd) {
  struct stat info {};
  if (folderSyncError != 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    errno = folderSyncError;
    return -1;
  }
  return __real_fsync(fd);
}

int __wrap_flock(int fd, int operation) {
  if (flockError != 0 && (operation & (LOCK_SH | LOCK_EX)) != 0) {
    errno = flockError;
    return -1;
  }
  return __real_flock(fd, operation);
}
}

namespace falbrik {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Sets one of the errors for the scope.
class Failing {
public:
  Failing(int& which, int error) : which_(which) { which_ = error; }
  ~Failing() { which_ = 0; }
  Failing(const Failing&) = delete;
  Failing& operator=(const Failing&) = delete;

private:
  int& which_;
};

TEST(FolderSync, AFailureFailsTheWriteAndOnlyAFileSystemWithoutFolderSyncIsExcused) {
  const struct {
    int error;
    bool done;
  } cases[] = {{EIO, false}, {ENOSPC, false}, {EINVAL, true}, {ENOTSUP, true}};
  for (const auto& c : cases) {
    for (const bool existing : {true, false}) {
      SCOPED_TRACE(std::string(std::strerror(c.error)) + (existing ? ", replacing" : ", creating"));
      TempFolder folder;
      const std::string path = folder.File("Falbrik.txt");
      if (existing) WriteFile(path, "old");
      FileResult result = FileResult::Done();
      {
        const Failing failing(folderSyncError, c.error);
        result = ReplaceFileAtomically(path, "new", Sharing::Shared);
      }
      EXPECT_EQ(result.ok(), c.done) << result.reason();
      if (!c.done) {
        EXPECT_NE(result.reason().find(std::strerror(c.error)), std::string::npos) << result.reason();
      }
    }
  }
}

// A lock that cannot be taken (ENOLCK: the lock server is gone, or out of
// locks) is neither held nor waited on: the change does not run and the
// player is told why.
TEST(LockFailure, TheTablesChangeDoesNotRunAndTheReasonIsTold) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  bool ran = false;
  FileResult result = FileResult::Done();
  {
    const Failing failing(flockError, ENOLCK);
    result = WithScoreFileLocked(path, [&] { ran = true; });
  }
  EXPECT_FALSE(ran);
  EXPECT_FALSE(result);
  EXPECT_NE(result.reason().find(std::strerror(ENOLCK)), std::string::npos) << result.reason();
  EXPECT_NE(result.reason().find("could not be locked"), std::string::npos) << result.reason();
  EXPECT_TRUE(WithScoreFileLocked(path, [&] { ran = true; }));
  EXPECT_TRUE(ran);
}

TEST(LockFailure, APlayersOwnFileIsLeftAsItWasAndTheReasonIsTold) {
  TempFolder folder;
  const std::string path = folder.File("ANN.fsav");
  WriteFile(path, "old");
  ::chmod(path.c_str(), 0600);
  FileResult result = FileResult::Done();
  {
    const Failing failing(flockError, ENOLCK);
    result = ReplaceFileAtomically(path, "new", Sharing::Private);
  }
  EXPECT_FALSE(result);
  EXPECT_NE(result.reason().find(std::strerror(ENOLCK)), std::string::npos) << result.reason();
  EXPECT_EQ(ReadFile(path), "old");
}

} // namespace
} // namespace falbrik
