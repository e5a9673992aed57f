// The fake runs the real player's timeline on a virtual clock, so these cases
// pin down the timing rules exactly.
#include "sound/fake_sound_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace falbrik {
namespace {

using std::chrono::milliseconds;
using ::testing::ElementsAre;

// Every case starts with one registered sound of 35400 ms and moves the clock itself with Advance,
// so no case waits in real time. Players are numbered from 1 in the order they are made;
// PositionOf, ModeOf, IsHeard and the recorded call lines go by that number.
class FakeSoundTest : public ::testing::Test {
protected:
  FakeSoundTest() { sound.AddFile("/app/Music2.wav", milliseconds(35400)); }
  FakeSound sound;
};

TEST_F(FakeSoundTest, ModeThroughOpenPlayPauseSeekPlay) {
  auto player = sound.MakePlayer();
  EXPECT_EQ(player->Mode(), PlayMode::Stopped); // nothing open
  player->Open("/app/Music2.wav");
  EXPECT_EQ(player->Mode(), PlayMode::Stopped);
  sound.Advance(milliseconds(500));
  EXPECT_EQ(sound.PositionOf(1), milliseconds(0)); // nothing heard before Play

  player->Play();
  EXPECT_EQ(player->Mode(), PlayMode::Playing);
  sound.Advance(milliseconds(1200));
  player->PausePlayback();
  EXPECT_EQ(player->Mode(), PlayMode::Paused);
  sound.Advance(milliseconds(5000));
  // Only playing time counts: the 500 ms before Play and the 5000 ms paused add nothing to the
  // 1200 ms played.
  EXPECT_EQ(sound.PositionOf(1), milliseconds(1200));

  // Seeking ends the pause as well as moving the position, so the sound stays still until the next
  // Play.
  player->Seek(0);
  EXPECT_EQ(player->Mode(), PlayMode::Stopped);
  EXPECT_EQ(sound.PositionOf(1), milliseconds(0));
  player->Play();
  EXPECT_EQ(player->Mode(), PlayMode::Playing);
  // Only operations on the player are recorded; asking for the mode or position and advancing the
  // clock leave no line.
  EXPECT_THAT(sound.Calls(), ElementsAre("1 Open /app/Music2.wav", "1 Play", "1 PausePlayback", "1 Seek 0", "1 Play"));
}

TEST_F(FakeSoundTest, PlayAfterPauseGoesOnWhereItStopped) {
  auto player = sound.MakePlayer();
  player->Open("/app/Music2.wav");
  player->Play();
  sound.Advance(milliseconds(30000));
  player->PausePlayback();
  player->Play();
  // 30000 + 5399 = 35399, one millisecond short of the end. Had Play begun again from 0, the sound
  // would still be playing after the next millisecond.
  sound.Advance(milliseconds(5399));
  EXPECT_EQ(player->Mode(), PlayMode::Playing);
  sound.Advance(milliseconds(1));
  EXPECT_EQ(player->Mode(), PlayMode::Stopped);
}

TEST_F(FakeSoundTest, EndsExactlyAtItsLengthAndStaysAtTheEnd) {
  auto player = sound.MakePlayer();
  player->Open("/app/Music2.wav");
  player->Play();
  sound.Advance(milliseconds(35399));
  EXPECT_EQ(player->Mode(), PlayMode::Playing);
  sound.Advance(milliseconds(1));
  EXPECT_EQ(player->Mode(), PlayMode::Stopped);
  sound.Advance(milliseconds(1000));
  EXPECT_EQ(sound.PositionOf(1), milliseconds(35400));

  player->Play(); // at the end: nothing left to play
  EXPECT_EQ(player->Mode(), PlayMode::Stopped);
  // Play does not rewind by itself, so hearing a finished sound again takes a Seek to 0 first.
  player->Seek(0);
  player->Play();
  EXPECT_EQ(player->Mode(), PlayMode::Playing);
}

TEST_F(FakeSoundTest, PlayWhilePlayingKeepsGoing) {
  auto player = sound.MakePlayer();
  player->Open("/app/Music2.wav");
  player->Play();
  sound.Advance(milliseconds(700));
  player->Play();
  // A Play that restarted the sound would give 0 here.
  EXPECT_EQ(sound.PositionOf(1), milliseconds(700));
}

TEST_F(FakeSoundTest, SeekIsClampedIntoTheSound) {
  auto player = sound.MakePlayer();
  player->Open("/app/Music2.wav");
  player->Seek(-5);
  EXPECT_EQ(sound.PositionOf(1), milliseconds(0));
  player->Seek(99999);
  EXPECT_EQ(sound.PositionOf(1), milliseconds(35400));
  player->Seek(1000);
  player->Play();
  // From 1000 ms, 34400 ms are left of the 35400, so this advance lands exactly on the end.
  sound.Advance(milliseconds(34400));
  EXPECT_EQ(player->Mode(), PlayMode::Stopped);
}

TEST_F(FakeSoundTest, PausingAStoppedSoundStillReportsPaused) {
  auto player = sound.MakePlayer();
  player->Open("/app/Music2.wav");
  player->PausePlayback();
  EXPECT_EQ(player->Mode(), PlayMode::Paused);
}

TEST_F(FakeSoundTest, MissingFileLeavesThePlayerSilentUntilAGoodOpen) {
  auto player = sound.MakePlayer();
  player->Open("/app/Music2.wav");
  player->Play();
  player->Open("/app/Missing.wav");
  EXPECT_EQ(player->Mode(), PlayMode::Stopped); // the old sound is gone too
  // The unary plus turns each lambda into a plain function pointer; without it the three would
  // have different types and could not share one braced list.
  for (auto operation : {+[](SoundPlayer& p) { p.Play(); }, +[](SoundPlayer& p) { p.PausePlayback(); },
                         +[](SoundPlayer& p) { p.Seek(0); }}) {
    operation(*player);
    EXPECT_EQ(player->Mode(), PlayMode::Stopped);
  }
  player->Open("/app/Music2.wav");
  player->Play();
  EXPECT_EQ(player->Mode(), PlayMode::Playing);
}

TEST_F(FakeSoundTest, PlayersAreIndependentAndShareTheClock) {
  sound.AddFile("/app/Music3.wav", milliseconds(3000));
  auto music = sound.MakePlayer();
  // A player from the factory belongs to the same fake, so it takes the next number and follows
  // the same clock.
  auto ending = sound.Factory()();
  music->Open("/app/Music2.wav");
  ending->Open("/app/Music3.wav");
  music->Play();
  EXPECT_EQ(ending->Mode(), PlayMode::Stopped);
  ending->Play();
  music->PausePlayback();
  EXPECT_EQ(ending->Mode(), PlayMode::Playing);
  sound.Advance(milliseconds(3000));
  EXPECT_EQ(ending->Mode(), PlayMode::Stopped);
  EXPECT_EQ(music->Mode(), PlayMode::Paused);
  EXPECT_EQ(sound.PlayerCount(), 2);
}

TEST_F(FakeSoundTest, DestroyedPlayerIsRecordedAndSilent) {
  auto player = sound.MakePlayer();
  player->Open("/app/Music2.wav");
  player->Play();
  EXPECT_TRUE(sound.IsHeard(1));
  // The player must not be used after this, but the fake still answers for its number.
  player.reset();
  EXPECT_FALSE(sound.IsHeard(1));
  EXPECT_EQ(sound.ModeOf(1), PlayMode::Stopped);
  EXPECT_EQ(sound.Calls().back(), "1 destroyed");
  EXPECT_EQ(sound.ModeOf(7), PlayMode::Stopped); // never made
}

} // namespace
} // namespace falbrik
