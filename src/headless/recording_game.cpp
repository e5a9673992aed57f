/*
 * Passes each command to the engine after writing it into the record's last part. The order
 * matters: Add looks at the state before the command, so the event that ends the game is still
 * recorded and later ones are not.
 */
#include "headless/recording_game.h"

#include <utility>

#include "headless/game_events.h"

namespace falbrik {

namespace {

// Runs a game of an hour or so at the top level holds, so that steady play
// adds runs without allocating.
constexpr std::size_t kRunsReserved = 16 * 1024;

RecordPart FirstPartOf(std::uint64_t seed) {
  RecordPart part;
  part.seed = seed;
  part.runs.reserve(kRunsReserved);
  return part;
}

} // namespace

GameRecord RecordingGame::RecordAsSaved() const {
  GameRecord saved = record_;
  // Marks only the copy, so the live record's part stays unsaved while play goes on.
  if (!saved.parts.empty()) saved.parts.back().saved = true;
  return saved;
}

void RecordingGame::NewGame(std::uint64_t seed) {
  engine_.NewGame(seed);
  record_ = GameRecord{};
  record_.parts.push_back(FirstPartOf(seed));
  whole_ = true;
}

void RecordingGame::Continued(std::string position, std::optional<GameRecord> earlier) {
  // Read before record_ is replaced below, which would lose the seed NewGame put there.
  const std::uint64_t seed = record_.parts.empty() ? 0 : record_.parts.back().seed;
  whole_ = earlier && !earlier->parts.empty() && earlier->parts.back().saved;
  // Without a usable earlier record, the only part begins from a position, which RecordPlayer
  // refuses in a first part.
  record_ = whole_ ? *std::move(earlier) : GameRecord{};
  RecordPart part = FirstPartOf(seed);
  part.position = std::move(position);
  record_.parts.push_back(std::move(part));
}

void RecordingGame::Add(GameEvent event) {
  if (!record_.parts.empty() && !engine_.state().gameEnded) AddEvent(record_.parts.back(), event);
}

StepResult RecordingGame::Tick() {
  Add(GameEvent::Tick);
  return engine_.Tick();
}

StepResult RecordingGame::Apply(std::optional<Move> move) {
  Add(EventOf(move));
  return engine_.Apply(move);
}

void RecordingGame::MultiplierSecond() {
  Add(GameEvent::MultiplierSecond);
  engine_.MultiplierSecond();
}

StepResult RecordingGame::End() {
  Add(GameEvent::End);
  return engine_.End();
}

void RecordingGame::MultiplierRestart() { Add(GameEvent::MultiplierRestart); }

} // namespace falbrik
