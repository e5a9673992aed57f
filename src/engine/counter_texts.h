#pragma once
// The texts of the game screen's three counters, worked out from the game's
// numbers: the score as last shown, the line count and the level.

#include <string>

#include "state/game_state.h"

namespace falbrik {

// The score label: the score as the game last showed it, or the label's
// design text "0000000" while it has shown none.
std::string ShownScoreText(const GameState& game);
// The lines label: the line count.
std::string LinesText(const GameState& game);
// The level label: "1" to "17", "^DIE^" at the highest level, and the number
// itself for any other (a new game's 0).
std::string LevelText(int level);

} // namespace falbrik
