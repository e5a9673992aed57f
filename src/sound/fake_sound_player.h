#pragma once
// Sound players for tests: no files, no output, virtual time. The players one
// FakeSound makes share its clock, its list of files and its record of calls,
// and run the same timeline as the real player.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/sound_player.h"

namespace falbrik {

class FakeSound {
public:
  FakeSound();

  // A file the players can open, with its length; every other path is missing.
  void AddFile(const std::string& path, std::chrono::milliseconds length);
  // Moves the shared virtual clock forward.
  void Advance(std::chrono::milliseconds elapsed);

  // A new player, numbered from 1 in the order made.
  std::unique_ptr<SoundPlayer> MakePlayer();
  SoundPlayerFactory Factory();
  int PlayerCount() const;

  // Every operation on the players, in order: "1 Open /app/Music2.wav",
  // "1 Play", "1 Seek 0", "1 PausePlayback", "1 destroyed" (Mode is not
  // recorded).
  const std::vector<std::string>& Calls() const;
  void ClearCalls();

  // Player n's mode and position now; Stopped and 0 once destroyed.
  PlayMode ModeOf(int player) const;
  std::chrono::milliseconds PositionOf(int player) const;
  bool IsHeard(int player) const { return ModeOf(player) == PlayMode::Playing; }

  struct State; // shared with the players, which may outlive this object

private:
  std::shared_ptr<State> state_;
};

} // namespace falbrik
