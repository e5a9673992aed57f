/*
 * Walks a record with a cursor: the part, the run in it, and the events of that run already taken.
 * OpenNextPart sets the cursor and builds the game, NextEvent looks without moving, and TakeNext
 * steps past an event and gives it to the engine. Upcoming joins these across parts. One refusal
 * stops them all, because its text is what refused() tests.
 */
#include "headless/record_player.h"

#include "headless/game_events.h"

namespace falbrik {

std::string PartName(std::size_t index) { return "part " + std::to_string(index + 1); }

bool RecordPlayer::Refuse(std::string why) {
  refusal_ = std::move(why);
  return false;
}

bool RecordPlayer::OpenNextPart() {
  if (refused()) return false;
  // Goes by the open part alone: events still left in it do not hold the next part back.
  const std::size_t next = game_ ? part_ + 1 : 0;
  if (record_.parts.empty()) return Refuse("the record holds no game");
  if (next >= record_.parts.size()) return Refuse("the record holds no " + PartName(next));
  // A record that goes on past the game's end is no game the screen played.
  if (game_ && game_->state().gameEnded)
    return Refuse("the game ended in " + PartName(part_) + ", yet a part continues it");
  const RecordPart& part = record_.parts[next];
  part_ = next;
  run_ = 0;
  inRun_ = 0;
  // This destroys the game of the part before, so the test of its end has to come first.
  game_.emplace(part.seed);
  SkipSpentRuns();
  if (next == 0) {
    if (part.position) return Refuse("the first part begins from a saved game");
    game_->OpenNew();
    return true;
  }
  if (!part.position) return Refuse(PartName(next) + " continues no saved game");
  if (const FileResult opened = game_->OpenSaved(*part.position); !opened)
    return Refuse("the saved game " + PartName(next) + " continues is refused: " + opened.reason());
  return true;
}

std::optional<GameEvent> RecordPlayer::NextEvent() const {
  if (refused() || !game_) return std::nullopt;
  const std::vector<EventRun>& runs = record_.parts[part_].runs;
  if (run_ >= runs.size()) return std::nullopt;
  return runs[run_].event;
}

// A run of no events (the reader refuses one, but a record made in memory
// may hold it) is stepped over, so that run_ always names an event to take.
void RecordPlayer::SkipSpentRuns() {
  const std::vector<EventRun>& runs = record_.parts[part_].runs;
  // With run counts 2, 0 and 3, taking the second event moves run_ from 0 past the empty run to 2.
  while (run_ < runs.size() && inRun_ >= runs[run_].count) {
    ++run_;
    inRun_ = 0;
  }
}

std::optional<StepResult> RecordPlayer::TakeNext() {
  const std::optional<GameEvent> event = NextEvent();
  if (!event) return std::nullopt;
  if (game_->state().gameEnded) {
    Refuse("an event of " + PartName(part_) + " follows the game's end");
    return std::nullopt;
  }
  // The cursor moves before the engine acts; event is a copy and still names the one taken.
  ++inRun_;
  SkipSpentRuns();
  return Take(game_->engine, *event);
}

std::optional<GameEvent> RecordPlayer::Upcoming() {
  if (refused()) return std::nullopt;
  if (!game_ && !OpenNextPart()) return std::nullopt;
  // Loops because a part just opened may hold no events.
  while (true) {
    if (const std::optional<GameEvent> next = NextEvent()) return next;
    if (part_ + 1 >= record_.parts.size() || !OpenNextPart()) return std::nullopt;
  }
}

bool RecordPlayer::finished() const { return !refused() && game_ && part_ + 1 == record_.parts.size() && !NextEvent(); }

} // namespace falbrik
