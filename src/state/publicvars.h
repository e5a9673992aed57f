#pragma once
// The program-wide variables: they live for the whole run and every screen
// shares them. The game itself is a GameState, owned by the engine.

#include <cstdint>
#include <string>

#include "state/key_bindings.h"
#include "state/told_once.h"

namespace falbrik {

struct PublicVars {
  std::string playerName;
  std::string motd;
  bool soundOff = false;
  std::int16_t saveVersion = 0;
  bool savedGameExists = false;

  KeyBindings keys;
  ToldOnce told; // the failures the player has heard of this run

  bool operator==(const PublicVars&) const = default;
};

} // namespace falbrik
