// The real player, in real time. The suite runs twice: with OpenAL's null
// output and with no output at all; both must behave alike. The sounds are
// silent so that a machine with speakers hears nothing.
#include "sound/sound_player.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <thread>

#include "wave_fixtures.h"

namespace falbrik {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using testing::TempFolder;
using testing::WriteWave;

constexpr int kRate = 8000;

class SoundPlayerTest : public ::testing::Test {
protected:
  SoundPlayerTest() {
    // Long enough that no test ever reaches its end.
    WriteWave(longSound, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, kRate, kRate * 60);
    WriteWave(shortSound, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, kRate, kRate / 4);
  }

  TempFolder folder;
  const std::string longSound = folder.File("long.wav");
  const std::string shortSound = folder.File("short.wav");
};

// Waits for the mode to leave PlayMode::Playing; gives up after `limit`.
Clock::time_point WaitForEnd(const SoundPlayer& player, milliseconds limit) {
  const auto giveUp = Clock::now() + limit;
  while (player.Mode() == PlayMode::Playing && Clock::now() < giveUp) std::this_thread::sleep_for(milliseconds(5));
  return Clock::now();
}

TEST_F(SoundPlayerTest, NothingIsPrintedOnFirstUse) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  {
    auto player = MakeSoundPlayer();
    player->Open(folder.File("missing.wav"));
    player->Open(shortSound);
    player->Play();
    WaitForEnd(*player, milliseconds(5000));
  }
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(SoundPlayerTest, ModeThroughOpenPlayPauseSeekPlay) {
  auto player = MakeSoundPlayer();
  EXPECT_EQ(player->Mode(), PlayMode::Stopped);
  player->Open(longSound);
  EXPECT_EQ(player->Mode(), PlayMode::Stopped);
  player->Play();
  EXPECT_EQ(player->Mode(), PlayMode::Playing);
  player->PausePlayback();
  EXPECT_EQ(player->Mode(), PlayMode::Paused);
  player->Seek(0);
  EXPECT_EQ(player->Mode(), PlayMode::Stopped);
  player->Play();
  EXPECT_EQ(player->Mode(), PlayMode::Playing);
}

TEST_F(SoundPlayerTest, ShortSoundEndsNotBeforeItsLength) {
  auto player = MakeSoundPlayer();
  player->Open(shortSound);
  const auto started = Clock::now();
  player->Play();
  const auto ended = WaitForEnd(*player, milliseconds(5000));
  EXPECT_EQ(player->Mode(), PlayMode::Stopped);
  EXPECT_GE(ended - started, milliseconds(250));

  player->Seek(0); // and it plays again from the start
  player->Play();
  EXPECT_GE(WaitForEnd(*player, milliseconds(5000)) - ended, milliseconds(250));
}

TEST_F(SoundPlayerTest, InstancesAreIndependent) {
  auto music = MakeSoundPlayer();
  auto ending = MakeSoundPlayer();
  music->Open(longSound);
  ending->Open(longSound);
  music->Play();
  EXPECT_EQ(ending->Mode(), PlayMode::Stopped);
  ending->Play();
  music->PausePlayback();
  EXPECT_EQ(music->Mode(), PlayMode::Paused);
  EXPECT_EQ(ending->Mode(), PlayMode::Playing);

  music.reset(); // destroyed while holding a sound
  EXPECT_EQ(ending->Mode(), PlayMode::Playing);
  auto another = MakeSoundPlayer();
  another->Open(shortSound);
  another->Play();
  EXPECT_EQ(another->Mode(), PlayMode::Playing);
}

TEST_F(SoundPlayerTest, DestroyedWhilePlaying) {
  for (int i = 0; i < 50; ++i) {
    auto player = MakeSoundPlayer();
    player->Open(shortSound);
    player->Play();
  }
  SUCCEED();
}

// A file that cannot be played leaves the instance silent whatever is asked of
// it afterwards, until a playable file is opened.
TEST_F(SoundPlayerTest, UnplayableFilesLeaveThePlayerSilent) {
  const std::string truncated = folder.File("truncated.wav");
  testing::WriteFile(truncated, testing::ReadFile(longSound).substr(0, 40));
  const std::string text = folder.File("text.wav");
  testing::WriteFile(text, "RIFF? no, just a few words of text.\n");

  for (const std::string& path : {folder.File("missing.wav"), truncated, text}) {
    SCOPED_TRACE(path);
    auto player = MakeSoundPlayer();
    player->Open(longSound);
    player->Play();
    player->Open(path);
    EXPECT_EQ(player->Mode(), PlayMode::Stopped);
    player->Play();
    EXPECT_EQ(player->Mode(), PlayMode::Stopped);
    player->PausePlayback();
    EXPECT_EQ(player->Mode(), PlayMode::Stopped);
    player->Seek(0);
    player->Play();
    EXPECT_EQ(player->Mode(), PlayMode::Stopped);

    player->Open(longSound);
    player->Play();
    EXPECT_EQ(player->Mode(), PlayMode::Playing);
  }
}

} // namespace
} // namespace falbrik
