/*
 * Works out a sound's position from a start time and a base position, with no timer. Play notes
 * the time and Position adds what has elapsed since. Reaching the end changes no stored state.
 */
#include "sound/playback_timeline.h"

#include <algorithm>

namespace falbrik {

void PlaybackTimeline::Load(Duration length) {
  state_ = State::kStopped;
  length_ = std::max(length, Duration{0});
  position_ = Duration{0};
}

void PlaybackTimeline::Unload() {
  state_ = State::kEmpty;
  length_ = Duration{0};
  position_ = Duration{0};
}

void PlaybackTimeline::Play(Clock::time_point now) {
  // A sound that ran out is still kPlaying, so Play leaves it at its end until Seek moves it.
  if (state_ == State::kEmpty || state_ == State::kPlaying) return;
  state_ = State::kPlaying;
  startedAt_ = now;
}

void PlaybackTimeline::Pause(Clock::time_point now) {
  if (state_ == State::kEmpty) return;
  // Read before the state changes, since Position adds elapsed time only while kPlaying.
  position_ = Position(now);
  state_ = State::kPaused;
}

void PlaybackTimeline::Seek(Duration position) {
  if (state_ == State::kEmpty) return;
  position_ = std::clamp(position, Duration{0}, length_);
  state_ = State::kStopped;
}

PlaybackTimeline::Duration PlaybackTimeline::Position(Clock::time_point now) const {
  if (state_ != State::kPlaying) return position_;
  // A clock read before the start (never from a steady clock) counts as the start.
  const auto elapsed = std::max(std::chrono::duration_cast<Duration>(now - startedAt_), Duration{0});
  // Started at 2 s of a 5 s sound, it gives 5 s after 4 s.
  return std::min(position_ + elapsed, length_);
}

PlayMode PlaybackTimeline::Mode(Clock::time_point now) const {
  switch (state_) {
  case State::kPlaying: return Position(now) < length_ ? PlayMode::Playing : PlayMode::Stopped;
  case State::kPaused: return PlayMode::Paused;
  default: return PlayMode::Stopped;
  }
}

} // namespace falbrik
