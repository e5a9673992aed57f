#pragma once
// For tests and benchmarks that set up a game screen's game themselves: the
// engine it plays and the marks a saved game will record. The program
// itself never includes this; in the program only the screen's own steps
// drive its engine.

#include "engine/engine.h"
#include "screens/game/game_screen.h"
#include "storage/saved_game.h"

namespace falbrik {

struct GameScreenSetup {
  static Engine& EngineOf(GameScreen& screen) { return screen.engine(); }
  static const SavedGameMarks& MarksOf(const GameScreen& screen) { return screen.marks_; }
};

} // namespace falbrik
