// The exclusive lock around the score file's read-modify-write.
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "storage/score_file.h"

namespace falbrik {

namespace {

// Holds an flock on the lock file for its lifetime, also when the body
// throws.
class ExclusiveLock {
public:
  explicit ExclusiveLock(const std::string& lockPath)
      : fd_(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666)) {
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~ExclusiveLock() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
  }
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;

private:
  int fd_;
};

// The lock already held by this process, if any. Everything runs on the one
// user-interface thread, and a second flock from the same process on a new
// descriptor would wait for itself forever, so a nested call just runs.
const std::string* heldLockPath = nullptr;

} // namespace

void WithScoreFileLocked(const std::string& path, const std::function<void()>& body) {
  const std::string lockPath = path + ".lock";
  if (heldLockPath != nullptr && *heldLockPath == lockPath) {
    body();
    return;
  }
  const ExclusiveLock lock(lockPath);
  const std::string* outer = heldLockPath;
  heldLockPath = &lockPath;
  struct Restore {
    const std::string* outer;
    ~Restore() { heldLockPath = outer; }
  } restore{outer};
  body();
}

} // namespace falbrik
