#include "replay_game.h"

#include "storage/player_name.h"

namespace falbrik::replay {

ReplayGame::ReplayGame(const Options& options)
    : game_(options.seed.value_or(Random::ClockSeed())) {
  PublicVars& program = game_.program;
  program.playerName = GetPlayerName();
  program.saveVersion = kSaveVersion;
  for (std::size_t k = 0; k < kKeyBindings.size(); ++k) program.keys[kKeyBindings[k].binding] = options.keys[k];
}

void ReplayGame::Open(const std::optional<std::string>& savedGame, MessageSink& messages) {
  if (savedGame)
    game_.OpenSaved(*savedGame, messages);
  else
    game_.OpenNew();
}

void ReplayGame::Play(const std::vector<Event>& events) {
  for (const Event& event : events) {
    if (game_.state().gameEnded) return;
    switch (event.kind) {
    case Event::Kind::Tick: game_.engine.GameTick(); break;
    case Event::Kind::Multiplier: game_.engine.MultiplierTick(); break;
    case Event::Kind::Key: game_.Key(event.keyCode); break;
    }
  }
}

std::string ReplayGame::Summary() const {
  const GameState& game = game_.state();
  const GameLabels& labels = game.labels;
  return "score=" + std::to_string(game.score) + " shown=" + labels.score + " lines=" + labels.lines +
         " level=" + labels.level + " ended=" + (game.gameEnded ? "1" : "0");
}

} // namespace falbrik::replay
