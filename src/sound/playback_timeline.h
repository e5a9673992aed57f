#pragma once
// Where a sound is and whether it plays, kept by a monotonic clock rather
// than by the audio output: the output only renders, so a machine without a
// sound device keeps the same timing.

#include <chrono>
#include <cstdint>

#include "sound/sound_player.h"

namespace falbrik {

class PlaybackTimeline {
public:
  using Clock = std::chrono::steady_clock;
  using Duration = std::chrono::microseconds;

  // A new current sound of the given length, at its start, stopped.
  void Load(Duration length);
  // No current sound: the other operations do nothing.
  void Unload();
  bool IsLoaded() const { return state_ != State::kEmpty; }
  Duration Length() const { return length_; }

  // From the current position to the end; nothing while already playing.
  void Play(Clock::time_point now);
  // Holds the current position; PlayMode::Paused from now on.
  void Pause(Clock::time_point now);
  // Stops at `position`, clamped into 0..Length().
  void Seek(Duration position);

  // 0..Length(); Length() once the end has been reached.
  Duration Position(Clock::time_point now) const;
  // Playing until the end is reached, Paused after Pause, Stopped otherwise.
  PlayMode Mode(Clock::time_point now) const;

private:
  enum class State { kEmpty, kStopped, kPlaying, kPaused };

  State state_ = State::kEmpty;
  Duration length_{0};
  Duration position_{0};          // where the last Play started, or the held position
  Clock::time_point startedAt_{}; // when the last Play started
};

} // namespace falbrik
