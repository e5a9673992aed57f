#pragma once
// The events of a game record and the engine's commands they stand for:
// one table, read both ways, by the game that records and the game that
// plays a record again.

#include <optional>

#include "engine/engine.h"
#include "storage/game_record.h"

namespace falbrik {

// The event a key-down's move (or no move) is.
GameEvent EventOf(std::optional<Move> move);

// Gives the engine one event as the game screen gave it. The multiplier's
// count starting again is the screen's alone, and changes nothing here.
StepResult Take(Engine& engine, GameEvent event);

} // namespace falbrik
