#pragma once
// What the player's last moves left behind: engine outputs that no rule
// reads again and that cannot be worked out from the game. The engine keeps
// them beside the game (Engine::traces()) and a saved game records them in
// fields of their own, so they are no part of the game's value.

#include "state/game_number.h"

namespace falbrik {

struct MoveTraces {
  GameNumber<int> dropPasses;       // the rows the last drop key tried, 1 or 2
  GameNumber<int> triedOrientation; // the orientation the last rotation tried, taken or not
  bool operator==(const MoveTraces&) const = default;
};

} // namespace falbrik
