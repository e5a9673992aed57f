// LoadGame over any bytes, then play on: ticks, multiplier ticks and every
// game key. The sanitizers catch any read outside the engine's arrays; a
// loaded game must also save and load back to the same file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "headless/headless_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace falbrik;
  HeadlessGame game(size);
  const bool loaded = game.OpenSaved(std::string(reinterpret_cast<const char*>(data), size)).ok();

  // Whatever was loaded, or the new game when nothing was, saves and loads
  // back; a game that was loaded to the same file.
  const std::string saved = SavedGameBytes(game.state(), game.traces(), game.marks, game.program.playerName);
  HeadlessGame again(size);
  if (!again.OpenSaved(saved) ||
      (loaded && SavedGameBytes(again.state(), again.traces(), again.marks, again.program.playerName) != saved))
    __builtin_trap();

  // Whatever the file held, the end of the game comes back from the step
  // that ended it.
  bool ended = game.state().gameEnded;
  for (int step = 0; step < 60 && !ended; ++step) {
    ended = game.engine.Tick().end.has_value();
    if (step % 3 == 0) game.engine.MultiplierSecond();
    if (!ended) ended = game.Key(37 + step % 4).end.has_value();
    if (ended != game.state().gameEnded) __builtin_trap();
  }
  SavedGameBytes(game.state(), game.traces(), game.marks, game.program.playerName);
  return 0;
}
