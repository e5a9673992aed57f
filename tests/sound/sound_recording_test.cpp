// The real player's mix, recorded: a sound longer than a few seconds is
// heard sample for sample as the file holds it, with nothing lost, doubled
// or reordered along the way, from its start or from where it was set.
#include "sound/sound_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "wave_fixtures.h"
#include "wave_recording.h"

namespace falbrik {
namespace {

using std::chrono::milliseconds;
using testing::WaveRecording;

constexpr int kRate = WaveRecording::kRate; // the mixing rate: no resampling
constexpr int kFrames = kRate * 4;          // 4 s

// Every sample differs from its neighbours, and any 32 in a row occur
// once: a sample lost or doubled anywhere shows.
std::int16_t SampleAt(std::int64_t k) { return static_cast<std::int16_t>((k * 7919 + k * k % 1013) % 24000 - 12000); }

testing::TempFolder& Folder() {
  static testing::TempFolder folder;
  return folder;
}
WaveRecording& Recording() {
  static WaveRecording recording(Folder().path());
  return recording;
}

std::string WriteCountingSound() {
  const std::string path = Folder().File("counting.wav");
  std::vector<std::int16_t> samples(kFrames);
  for (std::int64_t k = 0; k < kFrames; ++k) samples[static_cast<std::size_t>(k)] = SampleAt(k);
  testing::WriteMonoWave(path, kRate, samples);
  return path;
}

// OpenAL fades a voice in over its first samples when it starts within a
// sound; from here on every sample is heard as it is.
constexpr std::int64_t kFadeIn = 1024;

struct Heard {
  std::int64_t lead = -1; // samples from the first one heard to the sound at its place + kFadeIn
  std::int64_t whole = 0; // samples from there on heard exactly as the file holds them
};

// Plays the sound from `from` to its end, as the recording heard it.
Heard HeardFrom(milliseconds from) {
  WaveRecording& recording = Recording();
  const std::string path = WriteCountingSound();
  auto player = MakeSoundPlayer();
  player->Open(path);
  EXPECT_TRUE(recording.WaitForRest(milliseconds(400), milliseconds(10000)));
  const std::int64_t before = recording.SamplesSoFar();
  if (from.count() > 0) player->Seek(static_cast<std::int32_t>(from.count()));
  player->Play();
  const std::int64_t start = from.count() * kRate / 1000;
  // The output rests soon after the sound ends: what comes after it is a
  // short tail of silence.
  EXPECT_TRUE(recording.WaitForSamples(before, kFrames - start + kRate / 10, milliseconds(20000)));
  const std::vector<std::int16_t> samples = recording.Samples();
  const auto first = std::find_if(samples.begin() + before, samples.end(), [](std::int16_t v) { return v != 0; });
  std::vector<std::int16_t> opening;
  for (std::int64_t k = 0; k < 32; ++k) opening.push_back(SampleAt(start + kFadeIn + k));
  const auto found = std::search(first, samples.end(), opening.begin(), opening.end());
  Heard heard;
  if (found == samples.end()) return heard;
  heard.lead = found - first;
  for (auto sample = found; sample != samples.end() && start + kFadeIn + heard.whole < kFrames &&
                            *sample == SampleAt(start + kFadeIn + heard.whole);
       ++sample)
    ++heard.whole;
  return heard;
}

TEST(PlayerRecording, ASoundIsHeardWholeFromWhereItWasSet) {
  const struct {
    const char* name;
    milliseconds from;
  } cases[] = {
      {"from its start", milliseconds(0)},
      {"from within its first second", milliseconds(700)},
      {"from late in it", milliseconds(3100)},
  };
  for (const auto& c : cases) {
    const Heard heard = HeardFrom(c.from);
    // The first sample or two of a fade may round to silence.
    EXPECT_NEAR(heard.lead, kFadeIn, 2) << c.name << ": not heard from its place";
    EXPECT_EQ(heard.whole, kFrames - c.from.count() * kRate / 1000 - kFadeIn) << c.name << ": not heard whole";
  }
}

} // namespace
} // namespace falbrik
