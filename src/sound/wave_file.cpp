#include "sound/wave_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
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

std::int16_t ToSixteenBits(float sample) {
  return static_cast<std::int16_t>(std::clamp(std::lrint(sample * 32768.0f), -32768L, 32767L));
}

bool HasFloatSamples(const SF_INFO& info) {
  const int encoding = info.format & SF_FORMAT_SUBMASK;
  return encoding == SF_FORMAT_FLOAT || encoding == SF_FORMAT_DOUBLE;
}

} // namespace

std::chrono::microseconds WaveLength(std::int64_t frames, int sampleRate) {
  return std::chrono::microseconds(frames * 1'000'000 / sampleRate);
}

std::chrono::microseconds DecodedWave::Length() const { return WaveLength(Frames(), sampleRate); }

struct WaveReader::File {
  SndFilePtr handle;
  SF_INFO info{};
};

WaveReader::WaveReader(std::unique_ptr<File> file)
    : file_(std::move(file)), channels_(file_->info.channels), sampleRate_(file_->info.samplerate) {}
WaveReader::WaveReader(WaveReader&&) noexcept = default;
WaveReader& WaveReader::operator=(WaveReader&&) noexcept = default;
WaveReader::~WaveReader() = default;

std::optional<WaveReader> WaveReader::Open(const std::string& path) {
  auto file = std::make_unique<File>();
  file->handle.reset(sf_open(path.c_str(), SFM_READ, &file->info));
  if (!file->handle || !IsAcceptable(file->info)) return std::nullopt;
  return WaveReader(std::move(file));
}

// The header's frame count is only an upper bound: a file cut short yields
// exactly the frames it holds, and then an empty block.
const std::vector<std::int16_t>& WaveReader::Next(std::int64_t frames) {
  const auto wanted = static_cast<std::size_t>(frames * channels_);
  block_.resize(wanted);
  sf_count_t got = 0;
  if (HasFloatSamples(file_->info)) {
    // libsndfile would hand float samples out as 16-bit ones without
    // scaling them, so they are read as floats and converted here.
    floats_.resize(wanted);
    got = std::max<sf_count_t>(sf_readf_float(file_->handle.get(), floats_.data(), frames), 0);
    std::transform(floats_.begin(), floats_.begin() + got * channels_, block_.begin(), ToSixteenBits);
  } else {
    // Integer samples of any width: libsndfile scales them to 16 bits itself.
    got = std::max<sf_count_t>(sf_readf_short(file_->handle.get(), block_.data(), frames), 0);
  }
  block_.resize(static_cast<std::size_t>(got * channels_));
  return block_;
}

std::optional<DecodedWave> ReadWaveFile(const std::string& path) {
  std::optional<WaveReader> reader = WaveReader::Open(path);
  if (!reader) return std::nullopt;
  constexpr std::int64_t kBlockFrames = 8192;
  DecodedWave wave;
  wave.channels = reader->channels();
  wave.sampleRate = reader->sampleRate();
  for (;;) {
    const std::vector<std::int16_t>& block = reader->Next(kBlockFrames);
    if (block.empty()) break;
    wave.samples.insert(wave.samples.end(), block.begin(), block.end());
  }
  if (wave.samples.empty()) return std::nullopt;
  wave.samples.shrink_to_fit();
  return wave;
}

} // namespace falbrik
