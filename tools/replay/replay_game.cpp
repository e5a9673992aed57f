#include "replay_game.h"

#include "storage/player_name.h"

namespace falbrik::replay {

ReplayGame::ReplayGame(const Options& options)
    : random_(options.seed.value_or(Random::ClockSeed())), engine_(vars_, screen_, view_, random_) {
  vars_.playerName = GetPlayerName();
  vars_.saveVersion = kSaveVersion;
  for (std::size_t k = 0; k < kKeyBindings.size(); ++k) vars_.keys[kKeyBindings[k].binding] = options.keys[k];
}

void ReplayGame::Open(const std::optional<std::string>& savedGame, MessageSink& messages) {
  screen_.gameEnded = false;
  engine_.OpenControls();
  engine_.ResetGame();
  if (!savedGame) return;
  // The program opens a new game first and then reopens the screen to
  // resume; what the file does not restore keeps the new game's state.
  engine_.OpenControls();
  engine_.StyleCells();
  LoadGameFromBytes(*savedGame, engine_, messages);
}

void ReplayGame::Play(const std::vector<Event>& events) {
  for (const Event& event : events) {
    if (screen_.gameEnded) return;
    switch (event.kind) {
    case Event::Kind::Tick: engine_.GameTick(); break;
    case Event::Kind::Multiplier: engine_.MultiplierTick(); break;
    case Event::Kind::Key: engine_.HandleGameKey(event.keyCode); break;
    }
  }
}

std::string ReplayGame::Summary() const {
  const GameLabels& labels = engine_.labels();
  return "score=" + std::to_string(vars_.score) + " shown=" + labels.score + " lines=" + labels.lines +
         " level=" + labels.level + " ended=" + (screen_.gameEnded ? "1" : "0");
}

} // namespace falbrik::replay
