#pragma once
// A game record stepped through one event at a time, part by part, through
// the headless game: the one way a record is played again, whether all at
// once for a proof (PlayRecord) or at the game's pace in the watch window.
// The record is outside input: every way it can fail to play is a refusal
// with its reason, never a crash.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "headless/headless_game.h"
#include "storage/game_record.h"

namespace falbrik {

class RecordPlayer {
public:
  // Opens nothing yet; `record` must outlive the player.
  explicit RecordPlayer(const GameRecord& record) : record_(record) {}
  RecordPlayer(const RecordPlayer&) = delete;
  RecordPlayer& operator=(const RecordPlayer&) = delete;

  // Opens the record's next part in a fresh game from the part's seed, as
  // the game screen opens it: the first as a new game, a later one with its
  // position loaded over it. False, and refused() from then on, when there
  // is no part to open, the part cannot be opened so, or the game ended in
  // the part before.
  bool OpenNextPart();
  // The open part's next event; nothing when its events are spent, no part
  // is open, or the record was refused.
  std::optional<GameEvent> NextEvent() const;
  // Gives the engine the open part's next event (NextEvent, which must be
  // there). Nothing, and refused() from then on, when the game had already
  // ended.
  std::optional<StepResult> TakeNext();
  // The next event to take, opening the part that follows first when the
  // open one is spent; nothing at the record's end or once it is refused.
  std::optional<GameEvent> Upcoming();

  // The game being played: one object for the whole record, each part
  // opened in it afresh, so that what shows it may keep a reference.
  const HeadlessGame& game() const { return *game_; }
  // The squares the game changed since this was last called
  // (Engine::TakeSquareChanges), for a view of game().
  SquareChanges TakeSquareChanges() { return game_->engine.TakeSquareChanges(); }
  // The open part, 0 for the first; meaningless before the first opens.
  std::size_t partIndex() const { return part_; }
  bool partOpen() const { return game_.has_value(); }
  // Why the record cannot be played on; empty while it can.
  const std::string& refusal() const { return refusal_; }
  bool refused() const { return !refusal_.empty(); }
  // Every event of every part taken, with nothing refused.
  bool finished() const;

private:
  bool Refuse(std::string why);
  void SkipSpentRuns();

  const GameRecord& record_;
  // Emplaced afresh for each part, in the same storage.
  std::optional<HeadlessGame> game_;
  std::size_t part_ = 0;
  std::size_t run_ = 0;     // within the open part
  std::uint32_t inRun_ = 0; // events of that run already taken
  std::string refusal_;
};

// "part N", N counted from 1, as the refusals name a part.
std::string PartName(std::size_t index);

} // namespace falbrik
