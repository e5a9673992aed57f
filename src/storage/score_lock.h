#pragma once
// The exclusive lock around the tables' read-change-write, taken on a side
// file beside the tables (path + ".lock", shared like them), since the score
// file itself is replaced by a rename. Where the tables' name is a trusted
// link, the lock lies beside the file it names, so that every way to the
// tables shares one lock.

#include <chrono>
#include <functional>
#include <string>

#include "storage/descriptor.h"
#include "storage/file_lock.h"
#include "storage/file_result.h"

namespace falbrik {

// How long a copy waits for another to let go of the score file.
inline constexpr std::chrono::milliseconds kScoreLockPatience{10000};

// A held lock on the tables; it is let go when this ends.
class ScoreFileLock {
public:
  ScoreFileLock() = default;
  ~ScoreFileLock();
  ScoreFileLock(ScoreFileLock&&) noexcept;
  ScoreFileLock& operator=(ScoreFileLock&&) noexcept;

  // One try at the lock of the score file at `scorePath`. Held: `out` holds
  // it. Busy: another copy does. Failed: `failure` says why, with advice.
  // A try while this process holds the same lock already is Held at once,
  // and `out` then lets go of nothing.
  static LockTry Try(const std::string& scorePath, ScoreFileLock& out, FileResult& failure);

  bool held() const { return fd_.valid() || nested_; }

private:
  void Release();
  Descriptor fd_;
  std::string lockPath_;
  bool nested_ = false;
};

// Runs `body` holding the lock, waiting at most `patience` for another copy
// to let go. When the lock cannot be had the body does not run and the
// reason is returned. A nested call for the same file just runs the body.
// It waits on the calling thread: a window uses ScoreFileLock::Try from a
// timer instead.
FileResult WithScoreFileLocked(const std::string& path, const std::function<void()>& body,
                               std::chrono::milliseconds patience = kScoreLockPatience);

} // namespace falbrik
