#include "storage/score_lock.h"

#include <thread>
#include <utility>

#include "storage/checked_file.h"
#include "storage/tables_location.h"

namespace falbrik {

namespace {

constexpr auto kRetry = std::chrono::milliseconds(2);

// The lock held by this process, if any. A second lock from the same process
// on a new descriptor would wait for itself, so a nested try just holds.
std::string heldLockPath;

} // namespace

ScoreFileLock::~ScoreFileLock() { Release(); }

ScoreFileLock::ScoreFileLock(ScoreFileLock&& other) noexcept
    : fd_(std::move(other.fd_)),
      lockPath_(std::move(other.lockPath_)),
      nested_(std::exchange(other.nested_, false)) {}

ScoreFileLock& ScoreFileLock::operator=(ScoreFileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::move(other.fd_);
    lockPath_ = std::move(other.lockPath_);
    nested_ = std::exchange(other.nested_, false);
  }
  return *this;
}

void ScoreFileLock::Release() {
  if (fd_.valid()) {
    heldLockPath.clear();
    fd_.Close(); // lets go of both locks
  }
  nested_ = false;
}

LockTry ScoreFileLock::Try(const std::string& scorePath, ScoreFileLock& out, FileResult& failure) {
  CheckedFolder folder;
  std::string name;
  if (FileResult found = LocateTables(scorePath, folder, name); !found) {
    failure = found;
    return LockTry::Failed;
  }
  const std::string lockPath = folder.PathOf(name + ".lock");
  if (!heldLockPath.empty() && heldLockPath == lockPath) {
    out.Release();
    out.nested_ = true;
    return LockTry::Held;
  }
  // An account that may not write the lock file (one left by an older
  // version with mode 0644) still opens it for reading and takes the same
  // locks the read-only way.
  CheckedFile lock;
  if (FileResult opened = OpenDataFileIn(std::move(folder), name + ".lock", Sharing::Shared, Opening::Creating, lock);
      !opened) {
    failure = opened;
    return LockTry::Failed;
  }
  const LockTry tried = TryLockWhole(lock.fd.get(), lock.writable);
  if (tried == LockTry::Failed) failure = LockFailure(lockPath, errno);
  if (tried != LockTry::Held) return tried;
  out.Release();
  out.fd_ = std::move(lock.fd);
  out.lockPath_ = lockPath;
  heldLockPath = lockPath;
  return LockTry::Held;
}

FileResult WithScoreFileLocked(const std::string& path, const std::function<void()>& body,
                               std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  ScoreFileLock lock;
  for (;;) {
    FileResult failure = FileResult::Done();
    switch (ScoreFileLock::Try(path, lock, failure)) {
    case LockTry::Held: body(); return FileResult::Done();
    case LockTry::Failed: return failure;
    case LockTry::Busy: break;
    }
    if (std::chrono::steady_clock::now() >= deadline) return TablesInUse();
    std::this_thread::sleep_for(kRetry);
  }
}

} // namespace falbrik
