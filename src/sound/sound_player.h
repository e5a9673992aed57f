#pragma once
// The program's sound player: plays WAVE files, one current sound per
// instance. Every operation returns at once and reports nothing; a sound that
// cannot be opened leaves its instance silent.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace falbrik {

enum class PlayMode {
  Stopped, // stopped, ended or nothing open
  Playing,
  Paused,
};

class SoundPlayer {
public:
  virtual ~SoundPlayer() = default; // ends the instance's playback

  // Makes the file the current sound, at its start, stopped. A missing,
  // unreadable or non-WAVE file leaves no current sound: the later
  // operations then do nothing and Mode reports PlayMode::Stopped.
  virtual void Open(const std::string& path) = 0;
  // Plays from the current position to the end and returns at once. Goes on
  // where PausePlayback left off; does nothing while already playing.
  virtual void Play() = 0;
  // Stops and moves to `position` milliseconds from the start (clamped into
  // the sound); the next Play starts there.
  virtual void Seek(std::int32_t position) = 0;
  // Falls silent at once, keeping the position; Mode then reports PlayMode::Paused.
  virtual void PausePlayback() = 0;
  virtual PlayMode Mode() const = 0;
};

// The real player: OpenAL output, libsndfile decoding. Without a sound device
// every instance behaves as if it played, in real time, and nothing is heard.
std::unique_ptr<SoundPlayer> MakeSoundPlayer();

// How a screen gets its players: MakeSoundPlayer in the program, a fake
// (sound/fake_sound_player.h) in tests.
using SoundPlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;

} // namespace falbrik
