#pragma once
// Decoding of WAVE files (8-, 16-, 24-, 32-bit and float PCM, and the other
// encodings libsndfile reads from a WAVE file) into 16-bit samples.

#include <chrono>
#include <cstdint>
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

// The largest decoded sound accepted, in bytes (about 25 minutes of
// 44100 Hz stereo); a longer one counts as unreadable.
inline constexpr std::int64_t kMaxDecodedBytes = std::int64_t{256} << 20;

// The whole sound, or nothing when the file is missing, unreadable, not a
// WAVE file, has no frames, more than two channels or more than
// kMaxDecodedBytes. A file cut short gives the frames it holds.
std::optional<DecodedWave> ReadWaveFile(const std::string& path);

} // namespace falbrik
