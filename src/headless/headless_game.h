#pragma once
// One game without a window: the engine with its own
// seeded generator and the program-wide values it reads (the key bindings),
// opened as the game screen opens a new or a saved game. Tests, benchmarks,
// the fuzzers and the replay tool all start games this way.

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "state/publicvars.h"
#include "storage/saved_game.h"

namespace falbrik {

class HeadlessGame {
public:
  // A game whose pieces come from `seed`, as every game it opens.
  explicit HeadlessGame(std::uint64_t seed = 0) : seed(seed) {}
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // The game screen opening on a new game: the controls in their design
  // state, then NewGame from `seed`.
  void OpenNew();
  // The game screen reopening to continue a saved game: a new game first,
  // then the controls afresh and the saved game read over it. Fails, with
  // the message the screen would show, when the file was refused; what the
  // file does not restore keeps the new game's value, and the traces and
  // marks keep theirs.
  FileResult OpenSaved(std::string bytes);

  // One key-down, as the game screen passes it on: the move `program`'s key
  // bindings make of it, or none.
  StepResult Key(int keyCode) { return engine.Apply(MoveForKey(keyCode, program.keys, state().piece)); }

  const GameState& state() const { return engine.state(); }
  const MoveTraces& traces() const { return engine.traces(); }

  PublicVars program;
  // What the game screen would have recorded for a saved game: nothing a
  // headless game does sets it; a saved game it opens brings its own.
  SavedGameMarks marks;
  std::uint64_t seed;
  Engine engine;
};

} // namespace falbrik
