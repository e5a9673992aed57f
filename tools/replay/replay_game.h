#pragma once
// One game played without a window: the real engine with a headless view,
// opened as the game screen opens a new or a resumed game.

#include <optional>
#include <string>
#include <vector>

#include "headless/headless_game.h"
#include "replay_options.h"
#include "replay_script.h"
#include "storage/saved_game.h"

namespace falbrik::replay {

// "score=S shown=T lines=L level=V ended=E".
std::string SummaryOf(const GameState& game);

class ReplayGame {
public:
  // Seeds the generator, sets the key bindings and takes the player's name
  // from the environment, as the program does at start-up.
  explicit ReplayGame(const Options& options);

  // A new game (ResetGame); with a saved game's bytes, the resume that
  // follows it in the program: the controls afresh, styled, LoadGame. Fails
  // with the message the program would show when the file is refused.
  FileResult Open(const std::optional<std::string>& savedGame);

  // Runs the events in order; those after a game over change nothing.
  void Play(const std::vector<Event>& events);

  bool Save(const std::string& path) {
    return SaveGame(path, game_.state(), game_.traces(), game_.marks, game_.program.playerName).ok();
  }

  std::string Summary() const { return SummaryOf(game_.state()); }

private:
  HeadlessGame game_;
};

} // namespace falbrik::replay
