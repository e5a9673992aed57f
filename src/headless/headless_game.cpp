#include "headless/headless_game.h"

#include <utility>

namespace falbrik {

void HeadlessGame::OpenNew() {
  engine.OpenControls();
  engine.NewGame();
}

FileResult HeadlessGame::OpenSaved(std::string bytes) {
  OpenNew();
  engine.OpenControls();
  GameState game = engine.BeginResume();
  FileResult loaded = LoadGameFromBytes(std::move(bytes), game);
  if (loaded) engine.FinishLoad(std::move(game));
  return loaded;
}

} // namespace falbrik
