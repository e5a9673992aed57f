#pragma once
// The board invariant every test of play checks: every cell outside the
// falling piece is settled exactly where its square is not white.

#include <string>

#include "state/game_state.h"

namespace falbrik::testing {

// Empty when the invariant holds, else a description of the first break.
std::string InvariantBreak(const GameState& game);

} // namespace falbrik::testing
