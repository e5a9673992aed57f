#pragma once
// Lets an audio output rest while no voice sounds. A running output mixes
// silence for ever and keeps the sound server and the audio hardware awake;
// a resting one costs nothing. A small watcher thread pauses the output once
// the last voice has ended (plus a tail that lets what was already mixed
// reach the speakers); a voice that starts wakes the output first, so no
// sound is ever cut or delayed by the rest.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace falbrik {

class OutputRest {
public:
  using Clock = std::chrono::steady_clock;

  // `pause` and `resume` act on the output; each is called only to change
  // its state, under this object's lock. The output is taken as running now,
  // with nothing to play: it rests `tail` from now unless a voice starts.
  OutputRest(std::function<void()> pause, std::function<void()> resume, Clock::duration tail);
  ~OutputRest(); // stops the watcher; leaves the output as it is
  OutputRest(const OutputRest&) = delete;
  OutputRest& operator=(const OutputRest&) = delete;

  // `voice` sounds until `end`. Wakes a resting output before returning.
  void Sounding(const void* voice, Clock::time_point end);
  // `voice` has fallen silent early (stopped, paused, gone), or never sounded.
  void Silent(const void* voice);

  // True while the output is paused.
  bool Resting() const;

private:
  void Watch();
  Clock::time_point RestAt() const; // when the output may pause; under mutex_

  std::function<void()> pause_;
  std::function<void()> resume_;
  const Clock::duration tail_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::map<const void*, Clock::time_point> ends_; // each sounding voice's end
  Clock::time_point quietSince_;                  // the last voice silenced early
  bool resting_ = false;
  bool ending_ = false;
  std::thread watcher_; // last: it starts once the rest is set up
};

} // namespace falbrik
