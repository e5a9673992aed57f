#pragma once
// For tests and benchmarks that set up a game screen's game themselves: the
// engine it plays, the marks a saved game will record and whether its
// gravity tick runs. The program itself never includes this; in the program
// only the screen's own steps drive its engine, and its phase its timers.

#include "engine/engine.h"
#include "screens/game/game_screen.h"
#include "storage/saved_game.h"

namespace falbrik {

struct GameScreenSetup {
  static Engine& EngineOf(GameScreen& screen) { return screen.engine(); }
  static const SavedGameMarks& MarksOf(const GameScreen& screen) { return screen.marks_; }
  // True while the gravity tick runs; the screen itself goes by its phase.
  static bool GameTimerRunning(const GameScreen& screen) { return screen.gameTimer_.isActive(); }
};

} // namespace falbrik
