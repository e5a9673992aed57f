#include "sound/output_rest.h"

#include <algorithm>

namespace falbrik {

OutputRest::OutputRest(std::function<void()> pause, std::function<void()> resume, Clock::duration tail)
    : pause_(std::move(pause)),
      resume_(std::move(resume)),
      tail_(tail),
      quietSince_(Clock::now()),
      watcher_([this] { Watch(); }) {}

OutputRest::~OutputRest() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  watcher_.join();
}

void OutputRest::Sounding(const void* voice, Clock::time_point end) {
  {
    const std::lock_guard lock(mutex_);
    ends_[voice] = end;
    if (resting_) {
      resume_();
      resting_ = false;
    }
  }
  wake_.notify_all();
}

void OutputRest::Silent(const void* voice) {
  {
    const std::lock_guard lock(mutex_);
    const auto found = ends_.find(voice);
    if (found == ends_.end()) return; // it was not sounding: nothing changes
    const Clock::time_point now = Clock::now();
    // Cut short: what was mixed of it still needs the tail to be heard out.
    if (found->second > now) quietSince_ = std::max(quietSince_, now);
    ends_.erase(found);
  }
  wake_.notify_all();
}

bool OutputRest::Resting() const {
  const std::lock_guard lock(mutex_);
  return resting_;
}

OutputRest::Clock::time_point OutputRest::RestAt() const {
  Clock::time_point last = quietSince_;
  for (const auto& [voice, end] : ends_) last = std::max(last, end);
  return last + tail_;
}

void OutputRest::Watch() {
  std::unique_lock lock(mutex_);
  while (!ending_) {
    const Clock::time_point restAt = RestAt();
    if (Clock::now() < restAt) {
      wake_.wait_until(lock, restAt);
      continue;
    }
    if (!resting_) {
      pause_();
      resting_ = true;
    }
    // Asleep until a voice starts or the program ends: nothing is spent.
    wake_.wait(lock);
  }
}

} // namespace falbrik
