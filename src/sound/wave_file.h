#pragma once
// Decoding of WAVE files (8-, 16-, 24-, 32-bit and float PCM, and the other
// encodings libsndfile reads from a WAVE file) into 16-bit samples, whole or
// a block at a time.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace falbrik {

struct DecodedWave {
  std::vector<std::int16_t> samples; // interleaved, channels per frame
  int channels = 1;                  // 1 or 2
  int sampleRate = 0;                // frames per second, above 0

  std::int64_t Frames() const { return static_cast<std::int64_t>(samples.size()) / channels; }
  std::chrono::microseconds Length() const;
};

// How long `frames` frames at `sampleRate` last, to the microsecond below.
std::chrono::microseconds WaveLength(std::int64_t frames, int sampleRate);

// The largest decoded sound accepted, in bytes (about 25 minutes of
// 44100 Hz stereo); a longer one counts as unreadable.
inline constexpr std::int64_t kMaxDecodedBytes = std::int64_t{256} << 20;

// The whole sound, or nothing when the file is missing, unreadable, not a
// WAVE file, has no frames, more than two channels or more than
// kMaxDecodedBytes. A file cut short gives the frames it holds.
std::optional<DecodedWave> ReadWaveFile(const std::string& path);

// A WAVE file read a block at a time, so that the decoded sound is never
// held whole: the blocks go straight on to where they are kept.
class WaveReader {
public:
  // A reader of the file, or nothing when ReadWaveFile would refuse it.
  static std::optional<WaveReader> Open(const std::string& path);
  WaveReader(WaveReader&&) noexcept;
  WaveReader& operator=(WaveReader&&) noexcept;
  ~WaveReader();

  int channels() const { return channels_; } // 1 or 2
  int sampleRate() const { return sampleRate_; }

  // The next block of at most `frames` frames as interleaved 16-bit samples,
  // empty once the file has no more. It stays valid until the next call.
  const std::vector<std::int16_t>& Next(std::int64_t frames);

private:
  struct File;
  explicit WaveReader(std::unique_ptr<File> file);

  std::unique_ptr<File> file_;
  int channels_ = 1;
  int sampleRate_ = 0;
  std::vector<std::int16_t> block_;
  std::vector<float> floats_; // float files only: read as floats, then converted
};

} // namespace falbrik
