#include "sound/wave_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace falbrik {
namespace {

struct SndFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

bool IsWaveContainer(int format) {
  const int major = format & SF_FORMAT_TYPEMASK;
  return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
}

bool IsAcceptable(const SF_INFO& info) {
  if (!IsWaveContainer(info.format)) return false;
  if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames <= 0) return false;
  return info.frames <= kMaxDecodedBytes / (2 * info.channels);
}

// The header's frame count is only an upper bound for the readers below: a
// file cut short yields exactly the frames it holds.

// Integer samples of any width: libsndfile scales them to 16 bits itself.
std::vector<std::int16_t> ReadIntegerSamples(SNDFILE* file, const SF_INFO& info) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t got = sf_readf_short(file, samples.data(), info.frames);
  samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(got, 0) * info.channels));
  samples.shrink_to_fit();
  return samples;
}

std::int16_t ToSixteenBits(float sample) {
  return static_cast<std::int16_t>(std::clamp(std::lrint(sample * 32768.0f), -32768L, 32767L));
}

// Float samples: libsndfile would hand them out as 16-bit ones without
// scaling them, so they are read as floats and converted here.
std::vector<std::int16_t> ReadFloatSamples(SNDFILE* file, const SF_INFO& info) {
  constexpr sf_count_t kBlockFrames = 8192;
  std::vector<std::int16_t> samples;
  samples.reserve(static_cast<std::size_t>(info.frames * info.channels));
  std::vector<float> block(static_cast<std::size_t>(kBlockFrames * info.channels));
  sf_count_t got = 0;
  while ((got = sf_readf_float(file, block.data(), kBlockFrames)) > 0) {
    std::transform(block.begin(), block.begin() + got * info.channels, std::back_inserter(samples), ToSixteenBits);
  }
  samples.shrink_to_fit();
  return samples;
}

bool HasFloatSamples(const SF_INFO& info) {
  const int encoding = info.format & SF_FORMAT_SUBMASK;
  return encoding == SF_FORMAT_FLOAT || encoding == SF_FORMAT_DOUBLE;
}

} // namespace

std::chrono::microseconds DecodedWave::Length() const {
  return std::chrono::microseconds(Frames() * 1'000'000 / sampleRate);
}

std::optional<DecodedWave> ReadWaveFile(const std::string& path) {
  SF_INFO info{};
  SndFilePtr file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file || !IsAcceptable(info)) return std::nullopt;

  DecodedWave wave;
  wave.channels = info.channels;
  wave.sampleRate = info.samplerate;
  wave.samples = HasFloatSamples(info) ? ReadFloatSamples(file.get(), info) : ReadIntegerSamples(file.get(), info);
  if (wave.samples.empty()) return std::nullopt;
  return wave;
}

} // namespace falbrik
