#pragma once
// The program-wide variables: they live for the whole run and every screen
// shares them. The game itself is a GameState, owned by the engine.

#include <cstdint>
#include <string>

#include "state/value.h"

namespace falbrik {

struct PublicVars {
  std::string playerName;
  std::string motd;
  bool soundOff = false;
  std::int16_t saveVersion = 0;
  bool resumeFlag = false;
  bool savedGameExists = false;

  // Key bindings: the text read from the settings file, or a number.
  Value keyRotate = 38;
  Value keyLeft = 37;
  Value keyRight = 39;
  Value keyDrop = 40;

  bool operator==(const PublicVars&) const = default;
};

} // namespace falbrik
