// The exclusive lock around the score file's read-modify-write.
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "storage/descriptor.h"
#include "storage/file_io.h"
#include "storage/score_file.h"

namespace falbrik {

namespace {

// A copy holds the lock for a few milliseconds. Waiters try again soon at
// first and then less often, so that the next one follows a release closely
// without spinning through a long wait.
constexpr auto kFirstRetry = std::chrono::milliseconds(1);
constexpr auto kLongestRetry = std::chrono::milliseconds(8);

// The lock file is shared like the score file. An account that may not
// write it (a lock file left by an older version with mode 0644) still opens
// it for reading.
int OpenLockFile(const std::string& lockPath, bool& writable) {
  writable = true;
  const int fd = OpenCreating(lockPath, O_RDWR | O_NOFOLLOW, Sharing::Shared);
  if (fd >= 0 || errno != EACCES) return fd;
  writable = false;
  return ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

// One try at the lock; false while another copy holds it, with errno set
// otherwise. Open-file-description locks reach the server of an NFS or SMB
// folder, where flock locks only on the one machine. A write lock needs a
// descriptor open for writing: on a read-only one a read lock keeps every
// writing holder out, and an flock on top keeps out the other read-only
// holders on this machine (where flock has no lock of its own to give, as
// on NFS, the read lock alone stands).
bool TryLock(int fd, bool writable, bool& busy) {
  struct flock range {};
  range.l_type = writable ? F_WRLCK : F_RDLCK;
  range.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
    busy = errno == EAGAIN || errno == EACCES || errno == EINTR;
    return false;
  }
  if (writable || ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return true;
  range.l_type = F_UNLCK;
  ::fcntl(fd, F_OFD_SETLK, &range);
  busy = true;
  return false;
}

FileResult Lock(int fd, bool writable, const std::string& lockPath, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  auto retry = kFirstRetry;
  for (;;) {
    bool busy = false;
    if (TryLock(fd, writable, busy)) return FileResult::Done();
    if (!busy) return FileResult::FromErrno(lockPath, errno);
    if (std::chrono::steady_clock::now() >= deadline)
      return FileResult::Failed("The high-score tables are in use by another copy of the game.");
    std::this_thread::sleep_for(retry);
    retry = std::min(retry * 2, kLongestRetry);
  }
}

// The lock already held by this process, if any. Everything runs on the one
// user-interface thread, and a second lock from the same process on a new
// descriptor would wait for itself, so a nested call just runs.
const std::string* heldLockPath = nullptr;

} // namespace

FileResult WithScoreFileLocked(const std::string& path, const std::function<void()>& body,
                               std::chrono::milliseconds patience) {
  const std::string lockPath = path + ".lock";
  if (heldLockPath != nullptr && *heldLockPath == lockPath) {
    body();
    return FileResult::Done();
  }
  bool writable = true;
  // Closing the descriptor lets go of both locks.
  Descriptor fd(OpenLockFile(lockPath, writable));
  if (!fd.valid()) return FileResult::FromErrno(lockPath, errno);
  if (FileResult locked = Lock(fd.get(), writable, lockPath, patience); !locked) return locked;
  const std::string* outer = heldLockPath;
  heldLockPath = &lockPath;
  struct Restore {
    const std::string* outer;
    ~Restore() { heldLockPath = outer; }
  } restore{outer};
  body();
  return FileResult::Done();
}

} // namespace falbrik
