/*
 * Works through a queue of steps, each of which needs a score file's lock. Run queues a step and
 * tries at once if it is the only one; TryFirst then runs steps from the front until the queue is
 * empty or the lock is busy, and the timer calls it again. A busy front step holds back those
 * behind it, whatever their paths.
 */
#include "tables_client/score_lock_wait.h"

#include <utility>

#include "storage/score_lock.h"
#include "storage/tables_location.h"

namespace falbrik {

namespace {

// Often enough that the next copy follows a release closely; a copy holds
// the lock for a few milliseconds.
constexpr std::chrono::milliseconds kRetryInterval{5};

} // namespace

ScoreLockWait::ScoreLockWait() {
  retry_.setInterval(kRetryInterval);
  retry_.setTimerType(Qt::PreciseTimer);
  connect(&retry_, &QTimer::timeout, this, &ScoreLockWait::TryFirst);
}

void ScoreLockWait::Run(std::string scorePath, std::function<void()> locked,
                        std::function<void(const FileResult&)> done) {
  // The deadline counts from the request, so time spent queued behind other steps uses up the
  // patience too.
  steps_.push_back({std::move(scorePath), std::move(locked), std::move(done),
                    std::chrono::steady_clock::now() + kScoreLockPatience});
  if (steps_.size() == 1) TryFirst();
}

void ScoreLockWait::TryFirst() {
  while (!steps_.empty()) {
    Step& step = steps_.front();
    ScoreFileLock lock;
    FileResult failure = FileResult::Done();
    const LockTry tried = ScoreFileLock::Try(step.scorePath, lock, failure);
    // The deadline is looked at only after a try, so even a step whose time ran out in the queue
    // gets one.
    if (tried == LockTry::Busy && std::chrono::steady_clock::now() < step.deadline) {
      if (!retry_.isActive()) retry_.start();
      return;
    }
    // The step leaves the queue before its callbacks run, because they may call Run and so change
    // the queue; `step` is not to be used after this.
    Step taken = std::move(step);
    steps_.pop_front();
    if (tried == LockTry::Held) {
      taken.locked();
      lock = ScoreFileLock(); // let go before anything else happens
      taken.done(FileResult::Done());
    } else {
      taken.done(tried == LockTry::Busy ? TablesInUse() : failure);
    }
  }
  retry_.stop();
}

} // namespace falbrik
