/*
 * Checks that ReadWaveFile turns WAVE files of several encodings into 16-bit samples and returns
 * no value for input it must refuse. The two parameterised suites share one path: a table row
 * supplies an encoding or a function that makes a bad file, the test writes it into a fresh
 * folder, and the result of reading it back is compared. Two single tests cover levels beyond full
 * scale and data that stops before the length its header gives.
 */
#include "sound/wave_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sndfile.h>

#include "wave_fixtures.h"

namespace falbrik {
namespace {

using testing::TempFolder;
using testing::WriteWave;

// The rate also sets the length: the test writes half of it as frames, so an even rate gives
// exactly 500 ms.
struct FormatCase {
  const char* name;
  int format;
  int channels;
  int sampleRate;
};
// GoogleTest finds this by argument-dependent lookup and shows the row's name in failures instead
// of its raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class WaveFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WaveFormats, DecodeToSixteenBitAtTheirRateAndLength) {
  const FormatCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.File("sound.wav");
  WriteWave(path, c.format, c.channels, c.sampleRate, c.sampleRate / 2, 0.5);

  const std::optional<DecodedWave> wave = ReadWaveFile(path);
  ASSERT_TRUE(wave.has_value());
  EXPECT_EQ(wave->channels, c.channels);
  EXPECT_EQ(wave->sampleRate, c.sampleRate);
  // Frames count once for both channels: the stereo row at 44100 has 22050 frames but 44100 single
  // values.
  EXPECT_EQ(wave->Frames(), c.sampleRate / 2);
  EXPECT_EQ(wave->Length(), std::chrono::milliseconds(500));
  // 0.5 of full scale is 0.5 * 32768 = 16384; the margin of 1 covers rounding and a scale of
  // 32767, which gives 16383.5.
  EXPECT_NEAR(wave->samples.front(), 16384, 1);
  EXPECT_NEAR(wave->samples.back(), 16384, 1);
}

// The last argument makes each row's name part of the test's name, so names must be unique and
// hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllEncodings, WaveFormats,
                         ::testing::Values(FormatCase{"unsigned8_mono", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000},
                                           FormatCase{"pcm16_stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100},
                                           FormatCase{"pcm24_mono", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 22050},
                                           FormatCase{"pcm32_stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, 32000},
                                           FormatCase{"float_stereo", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000},
                                           FormatCase{"double_mono", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 16000},
                                           FormatCase{"extensible_pcm16", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 2,
                                                      22050}),
                         [](const auto& info) { return std::string(info.param.name); });

// 1.5 * 32767 is about 49150, which kept to its low 16 bits would come out as -16386, a loud click
// of the wrong sign.
TEST(WaveFile, FloatBeyondFullScaleClipsInsteadOfWrapping) {
  TempFolder folder;
  const std::string path = folder.File("loud.wav");
  WriteWave(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 8000, 100, 1.5);
  const auto wave = ReadWaveFile(path);
  ASSERT_TRUE(wave.has_value());
  EXPECT_GE(wave->samples.front(), 32766);
}

TEST(WaveFile, DataCutShortGivesTheFramesThatAreThere) {
  TempFolder folder;
  const std::string path = folder.File("cut.wav");
  WriteWave(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 1000);
  const std::string whole = testing::ReadFile(path);
  // A mono 16-bit frame takes 2 bytes, so this drops the last 400 of 1000 frames while the header
  // still announces all of them.
  testing::WriteFile(path, whole.substr(0, whole.size() - 400 * 2));

  const auto wave = ReadWaveFile(path);
  ASSERT_TRUE(wave.has_value());
  EXPECT_EQ(wave->Frames(), 600);
}

// Each writes a file that must be refused, at the given path.
struct RefusedCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table must capture nothing.
  void (*write)(const std::string& path);
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedFiles : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFiles, GiveNoSound) {
  TempFolder folder;
  const std::string path = folder.File("sound.wav");
  GetParam().write(path);
  EXPECT_FALSE(ReadWaveFile(path).has_value());
}

// The last rows are refused for different reasons: the AIFF file and the three-channel one are
// sound files libsndfile itself can write, one has a valid header but no frames, and the folder
// exists at the path without being a file.
INSTANTIATE_TEST_SUITE_P(
    Unplayable, RefusedFiles,
    ::testing::Values(
        RefusedCase{"missing", [](const std::string&) {}},
        RefusedCase{"empty", [](const std::string& p) { testing::WriteFile(p, ""); }},
        RefusedCase{"text_named_wav",
                    [](const std::string& p) { testing::WriteFile(p, "This is not a sound.\nJust text.\n"); }},
        RefusedCase{"header_cut_short",
                    [](const std::string& p) {
                      WriteWave(p, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 1000);
                      // 30 bytes end inside the format chunk: 12 of RIFF header, 8 of chunk header
                      // and 10 of its 16 bytes of fields.
                      testing::WriteFile(p, testing::ReadFile(p).substr(0, 30));
                    }},
        RefusedCase{"no_frames",
                    [](const std::string& p) { WriteWave(p, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 0); }},
        RefusedCase{"aiff_named_wav",
                    [](const std::string& p) { WriteWave(p, SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 8000, 1000); }},
        RefusedCase{"three_channels",
                    [](const std::string& p) { WriteWave(p, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 8000, 1000); }},
        RefusedCase{"a_folder", [](const std::string& p) { std::filesystem::create_directory(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace falbrik
