#pragma once
// The music control's Mode as the game screen reads it: the numbers the
// multimedia control interface gives its modes.

#include <cstdint>

#include "sound/sound_player.h"

namespace falbrik {

inline constexpr std::int32_t kMciModeStopped = 525; // stopped, ended or nothing open
inline constexpr std::int32_t kMciModePlaying = 526;
inline constexpr std::int32_t kMciModePaused = 529;

constexpr std::int32_t MciMode(PlayMode mode) {
  switch (mode) {
  case PlayMode::Playing: return kMciModePlaying;
  case PlayMode::Paused: return kMciModePaused;
  case PlayMode::Stopped: break;
  }
  return kMciModeStopped;
}

} // namespace falbrik
