/*
 * Plays scripted events on a headless game and sums up its state as one line of text. The
 * constructor fills the program-wide variables, Open then starts or resumes a game, and Play feeds
 * it the events; all three work on the same game_.
 */
#include "replay_game.h"

#include "engine/counter_texts.h"
#include "storage/player_name.h"

namespace falbrik::replay {

ReplayGame::ReplayGame(const Options& options) : game_(options.seed.value_or(Random::ClockSeed())) {
  PublicVars& program = game_.program;
  program.playerName = GetPlayerName();
  program.saveVersion = kSaveVersion;
  // options.keys follows the order of kKeyBindings, so code k goes to the slot that entry k names.
  for (std::size_t k = 0; k < kKeyBindings.size(); ++k) program.keys[kKeyBindings[k].binding] = options.keys[k];
}

FileResult ReplayGame::Open(const std::optional<std::string>& savedGame) {
  if (savedGame) return game_.OpenSaved(*savedGame);
  game_.OpenNew();
  return FileResult::Done();
}

void ReplayGame::Play(const std::vector<Event>& events) {
  // The events after the one that ended the game are not played.
  for (const Event& event : events) {
    // Fresh for each event: a Multiplier event assigns no result, so an earlier one must not
    // linger here.
    StepResult step;
    switch (event.kind) {
    case Event::Kind::Tick: step = game_.engine.Tick(); break;
    case Event::Kind::Multiplier: game_.engine.MultiplierSecond(); break;
    case Event::Kind::Key: step = game_.Key(event.keyCode); break;
    }
    if (step.end) return;
  }
}

std::string SummaryOf(const GameState& game) {
  return "score=" + std::to_string(game.score) + " shown=" + ShownScoreText(game) + " lines=" + LinesText(game) +
         " level=" + LevelText(game.level) + " ended=" + (game.gameEnded ? "1" : "0");
}

} // namespace falbrik::replay
