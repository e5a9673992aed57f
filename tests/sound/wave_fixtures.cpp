#include "wave_fixtures.h"

#include <sndfile.h>

#include <stdexcept>
#include <vector>

namespace falbrik::testing {

void WriteWave(const std::string& path, int format, int channels, int sampleRate, std::int64_t frames,
               double level) {
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = sampleRate;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
  const std::vector<double> samples(static_cast<std::size_t>(frames * channels), level);
  sf_writef_double(file, samples.data(), frames);
  sf_close(file);
}

} // namespace falbrik::testing
