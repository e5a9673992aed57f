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
  engine.BeginResume();
  FileResult loaded = LoadGameFromBytes(std::move(bytes), engine.state());
  if (loaded) engine.FinishLoad();
  return loaded;
}

} // namespace falbrik
