/*
 * Opens new and saved games on the engine; a saved game is read into local values, which reach the
 * engine and the marks only once the load succeeds.
 */
#include "headless/headless_game.h"

#include <utility>

namespace falbrik {

void HeadlessGame::OpenNew() {
  engine.OpenControls();
  engine.NewGame(seed);
}

FileResult HeadlessGame::OpenSaved(std::string bytes) {
  OpenNew();
  engine.OpenControls();
  GameState game = engine.BeginResume();
  MoveTraces traces = engine.traces();
  SavedGameMarks read = marks;
  FileResult loaded = LoadGameFromBytes(std::move(bytes), game, traces, read);
  if (!loaded) return loaded;
  engine.FinishLoad(std::move(game), traces);
  marks = read;
  return loaded;
}

} // namespace falbrik
