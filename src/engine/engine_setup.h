#pragma once
// For tests and benchmarks that start a game from a position of their own:
// the engine's game, writable. The program itself never includes this; in
// the program only the engine's steps and a saved game change the game.

#include "engine/engine.h"

namespace falbrik {

struct EngineSetup {
  static GameState& State(Engine& engine) { return engine.state_; }
};

} // namespace falbrik
