#include "storage/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace falbrik {

namespace {

// A copy holds a lock for a few milliseconds. Waiters try again soon at
// first and then less often, so that the next one follows a release closely
// without spinning through a long wait.
constexpr auto kFirstRetry = std::chrono::milliseconds(1);
constexpr auto kLongestRetry = std::chrono::milliseconds(8);

bool SetRange(int fd, short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &range) == 0;
}

} // namespace

LockTry TryLockWhole(int fd, bool writable) {
  if (!SetRange(fd, writable ? F_WRLCK : F_RDLCK))
    return errno == EAGAIN || errno == EACCES || errno == EINTR ? LockTry::Busy : LockTry::Failed;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockTry::Held;
  const int error = errno;
  SetRange(fd, F_UNLCK);
  errno = error;
  return error == EWOULDBLOCK || error == EINTR ? LockTry::Busy : LockTry::Failed;
}

void UnlockWhole(int fd) {
  ::flock(fd, LOCK_UN);
  SetRange(fd, F_UNLCK);
}

FileResult LockFailure(const std::string& path, int error) {
  return FileResult::Failed(FileResult::FromErrno(path, error).reason() + "\r\nThe file could not be locked. Make " +
                            path + " writable for the group that shares it.");
}

FileResult WaitForLock(int fd, bool writable, const std::string& path, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  auto retry = kFirstRetry;
  for (;;) {
    switch (TryLockWhole(fd, writable)) {
    case LockTry::Held: return FileResult::Done();
    case LockTry::Failed: return LockFailure(path, errno);
    case LockTry::Busy: break;
    }
    if (std::chrono::steady_clock::now() >= deadline)
      return FileResult::Failed(path + " is in use by another copy of the game.");
    std::this_thread::sleep_for(retry);
    retry = std::min(retry * 2, kLongestRetry);
  }
}

} // namespace falbrik
