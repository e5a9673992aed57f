#pragma once
// For tests and benchmarks that start a game from a position of their own
// or run one of the engine's steps on its own: the engine's game and its
// move traces, writable, and its steps. The program itself never includes
// this; in the program only the engine's commands and a saved game change
// them.

#include "engine/engine.h"

namespace falbrik {

struct EngineSetup {
  static GameState& State(Engine& engine) { return engine.state_; }
  static MoveTraces& Traces(Engine& engine) { return engine.traces_; }

  static void ResetGame(Engine& engine) { engine.ResetGame(); }
  static void StyleCells(Engine& engine) { engine.StyleCells(); }
  static void ErrorTrap(Engine& engine) { engine.ErrorTrap(); }
  static bool Coloring(Engine& engine) { return engine.Coloring(); }
  static int Execute(Engine& engine) { return engine.Execute(); }
  static void SetScoreInfo(Engine& engine) { engine.SetScoreInfo(); }
  static bool Rotate(Engine& engine) { return engine.Rotate(); }
  static bool MoveLeft(Engine& engine) { return engine.Shift(-1); }
  static bool MoveRight(Engine& engine) { return engine.Shift(+1); }
  static void PaintFallingPiece(Engine& engine, Colour colour) { engine.PaintFallingPiece(colour); }
};

} // namespace falbrik
