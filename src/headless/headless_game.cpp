#include "headless/headless_game.h"

#include <utility>

namespace falbrik {

void HeadlessGame::OpenNew() {
  engine.OpenControls();
  engine.NewGame();
}

bool HeadlessGame::OpenSaved(std::string bytes, MessageSink& messages) {
  OpenNew();
  engine.OpenControls();
  engine.BeginResume();
  if (!LoadGameFromBytes(std::move(bytes), engine.state(), messages)) return false;
  engine.FinishLoad();
  return true;
}

} // namespace falbrik
