#pragma once
// The real mix, recorded: OpenAL Soft's wave output writes what it mixes, in
// real time, as mono 16-bit WAVE. While the output runs the recording grows;
// while it rests it stands still, so its growth marks the moments, and its
// samples say what was heard.
// The output writes into a pipe that a thread here reads. A plain file would
// not do: when the output pauses, OpenAL Soft 1.19 fills in the header's
// sizes and leaves the file position there, so after the pause it writes
// over the start of the file.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/scoped_environment.h"

namespace falbrik::testing {

class WaveRecording {
public:
  // Points OpenAL at a configuration that records through a pipe in
  // `folder`. Make it before the process's first sound player and keep it
  // for the whole run (OpenAL settles its output once); the output must be
  // closed before it goes.
  explicit WaveRecording(const std::string& folder);
  ~WaveRecording();
  WaveRecording(const WaveRecording&) = delete;
  WaveRecording& operator=(const WaveRecording&) = delete;

  // Samples received so far (the output writes through a buffer, so up to
  // a few thousand more may already be mixed).
  std::int64_t SamplesSoFar() const;
  // Every sample received so far.
  std::vector<std::int16_t> Samples() const;

  // True once nothing has arrived for `still`, within `patience`: the output rests.
  bool WaitForRest(std::chrono::milliseconds still, std::chrono::milliseconds patience) const;
  // Waits until `samples` more samples than `from` have arrived; false after `patience`.
  bool WaitForSamples(std::int64_t from, std::int64_t samples, std::chrono::milliseconds patience) const;

  static constexpr int kRate = 22050; // the program's mixing rate

private:
  void Read();

  ScopedEnvironment environment_; // OpenAL's settings, pointing at the pipe
  int pipe_ = -1;
  mutable std::mutex mutex_;
  std::string bytes_;                       // everything received, header first
  std::size_t dataStart_ = 0;               // where the samples begin in bytes_; 0 until the header is in
  std::atomic<std::int64_t> lastGrowth_{0}; // steady-clock ticks of the last arrival
  std::atomic<bool> ending_{false};
  std::thread reader_;
};

// Starts of `marker` in the recording: samples where a stretch at least
// `minimumSamples` long, every 1 ms of it reaching `level` in absolute value,
// begins after a stretch that did not.
std::vector<std::int64_t> LoudStretchStarts(const std::vector<std::int16_t>& samples, int level, int minimumSamples);

} // namespace falbrik::testing
