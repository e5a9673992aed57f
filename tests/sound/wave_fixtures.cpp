/*
 * Writes test sounds through libsndfile, either one constant level on all channels or a given list
 * of mono samples. A file that cannot be opened for writing throws.
 */
#include "wave_fixtures.h"

#include <sndfile.h>

#include <stdexcept>
#include <vector>

namespace falbrik::testing {

void WriteWave(const std::string& path, int format, int channels, int sampleRate, std::int64_t frames, double level) {
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = sampleRate;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // With no handle to ask, the null argument fetches the error of the failed open.
  if (file == nullptr) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
  const std::vector<double> samples(static_cast<std::size_t>(frames * channels), level);
  // Counts frames, whereas the vector holds frames * channels values.
  sf_writef_double(file, samples.data(), frames);
  sf_close(file);
}

void WriteMonoWave(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples) {
  SF_INFO info{};
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  info.channels = 1;
  info.samplerate = sampleRate;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
  // Counts single values, which for mono equals frames.
  sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
}

} // namespace falbrik::testing
