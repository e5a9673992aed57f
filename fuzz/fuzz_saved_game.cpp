// LoadGame over any bytes, then play on: ticks, multiplier ticks and every
// game key. The sanitizers catch any read outside the engine's arrays; a
// loaded game must also save and load back to the same file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/headless_view.h"
#include "storage/saved_game.h"

namespace {

class CountedMessages : public falbrik::MessageSink {
public:
  void ShowMessage(std::string_view) override { ++count; }
  int count = 0;
};

struct Game {
  explicit Game(std::uint64_t seed) : random(seed), engine(vars, screen, view, random) {
    engine.OpenControls();
    engine.ResetGame();
    engine.OpenControls();
    engine.StyleCells();
  }
  falbrik::PublicVars vars;
  falbrik::GameScreenVars screen;
  falbrik::HeadlessView view;
  falbrik::Random random;
  falbrik::Engine engine;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace falbrik;
  CountedMessages messages;
  Game game(size);
  LoadGameFromBytes(std::string(reinterpret_cast<const char*>(data), size), game.engine, messages);

  // A game that was loaded saves and loads back to the same file.
  const std::string saved = SavedGameBytes(game.engine);
  Game again(size);
  LoadGameFromBytes(saved, again.engine, messages);
  if (messages.count > 1 || (messages.count == 0 && SavedGameBytes(again.engine) != saved)) __builtin_trap();

  for (int step = 0; step < 60 && !game.screen.gameEnded; ++step) {
    game.engine.GameTick();
    if (step % 3 == 0) game.engine.MultiplierTick();
    game.engine.HandleGameKey(37 + step % 4);
  }
  SavedGameBytes(game.engine);
  return 0;
}
