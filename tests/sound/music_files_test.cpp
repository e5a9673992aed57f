// The sounds rendered beside the program at build time: the lengths the
// screens rely on, a format every player reads, and no clipping or clicks.
#include <gtest/gtest.h>

#include <ostream>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sound/wave_file.h"

namespace falbrik {
namespace {

struct MusicCase {
  const char* name;
  std::int64_t shortestMs;
  std::int64_t longestMs;
};
void PrintTo(const MusicCase& c, std::ostream* out) { *out << c.name; }

class MusicFiles : public ::testing::TestWithParam<MusicCase> {
protected:
  std::string Path() const { return std::string(FALBRIK_BIN_DIR) + "/" + GetParam().name; }
};

TEST_P(MusicFiles, AreSixteenBitWaveOfTheirLength) {
  SF_INFO info{};
  SNDFILE* file = sf_open(Path().c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr) << Path();
  sf_close(file);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_TRUE(info.samplerate == 22050 || info.samplerate == 44100);
  // Compared as whole frames, so that "exactly 35.4 s" means exactly.
  EXPECT_GE(info.frames * 1000, GetParam().shortestMs * info.samplerate);
  EXPECT_LE(info.frames * 1000, GetParam().longestMs * info.samplerate);
}

TEST_P(MusicFiles, AreAudibleWithoutClippingAndStartAndEndInSilence) {
  const auto wave = ReadWaveFile(Path());
  ASSERT_TRUE(wave.has_value()) << Path();
  const auto& s = wave->samples;
  const auto [low, high] = std::minmax_element(s.begin(), s.end());
  EXPECT_GT(*low, -32768 + 1000) << "clipped";
  EXPECT_LT(*high, 32767 - 1000) << "clipped";
  EXPECT_GT(std::max(-*low, +*high), 16000) << "too quiet";
  // A sound that does not start and end at zero clicks when started or cut.
  EXPECT_LT(std::abs(s.front()), 100);
  EXPECT_LT(std::abs(s.back()), 100);
}

INSTANTIATE_TEST_SUITE_P(Rendered, MusicFiles,
                         ::testing::Values(MusicCase{"Music1.wav", 10000, 20000},
                                           // The game restarts it every 35.4 s, on its end.
                                           MusicCase{"Music2.wav", 35400, 35400}, MusicCase{"Music3.wav", 2000, 4000}),
                         [](const auto& info) { return std::string(info.param.name).substr(0, 6); });

} // namespace
} // namespace falbrik
