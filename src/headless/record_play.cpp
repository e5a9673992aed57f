#include "headless/record_play.h"

#include <algorithm>
#include <limits>

#include "headless/game_events.h"
#include "headless/headless_game.h"
#include "headless/record_player.h"
#include "storage/saved_game.h"

namespace falbrik {

namespace {

using std::chrono::milliseconds;

// The ticks since the multiplier's last mark, and the stretch among those
// closed so far that stood nearest to one second's worth.
class MarkStretches {
public:
  void Tick(milliseconds period) {
    ++ticks_;
    period_ = std::min(period_, period);
  }
  // A mark of the multiplier, or the part's end: the stretch closes.
  void Close(PartPlayed& part) {
    if (ticks_ > 0) {
      const int excess = ticks_ - TicksInOneSecond(period_);
      if (!closedAny_ || excess > worstExcess_) {
        worstExcess_ = excess;
        part.densestTicks = ticks_;
        part.densestPeriod = period_;
        closedAny_ = true;
      }
    }
    ticks_ = 0;
    period_ = milliseconds::max();
  }

private:
  int ticks_ = 0;
  milliseconds period_ = milliseconds::max();
  bool closedAny_ = false;
  int worstExcess_ = std::numeric_limits<int>::min();
};

// The game as the codec writes and reads it back into a game begun from
// `seed`, the way a continued game begins.
struct Position {
  GameState game;
  MoveTraces traces;
  bool operator==(const Position&) const = default;
};

std::optional<Position> PositionRead(std::uint64_t seed, std::string bytes) {
  HeadlessGame game(seed);
  if (!game.OpenSaved(std::move(bytes))) return std::nullopt;
  return Position{game.state(), game.traces()};
}

// A new game keeps the traces the run's game before it left in the engine,
// which no record holds: where the first part never set one, the saved
// game's stands. No rule reads a trace, so nothing the game scores rests
// on it.
MoveTraces FirstPartTraces(MoveTraces played, const MoveTraces& saved) {
  if (!played.dropPasses.isSet()) played.dropPasses = saved.dropPasses;
  if (!played.triedOrientation.isSet()) played.triedOrientation = saved.triedOrientation;
  return played;
}

RecordPlayed Unplayable(std::string why) {
  RecordPlayed played;
  played.why = std::move(why);
  return played;
}

} // namespace

int TicksInOneSecond(milliseconds period) {
  if (period <= milliseconds::zero()) return std::numeric_limits<int>::max();
  return static_cast<int>(std::chrono::seconds(1) / period) + 1;
}

RecordPlayed PlayRecord(const GameRecord& record) {
  RecordPlayer player(record);
  RecordPlayed played;
  played.parts.reserve(record.parts.size());
  Position before; // where the part before ended
  for (std::size_t index = 0; index < std::max<std::size_t>(record.parts.size(), 1); ++index) {
    if (index > 0) before = Position{player.game().state(), player.game().traces()};
    if (!player.OpenNextPart()) return Unplayable(player.refusal());
    const HeadlessGame& game = player.game();
    PartPlayed& out = played.parts.emplace_back();
    out.seed = record.parts[index].seed;
    if (index > 0) {
      const MoveTraces traces = index == 1 ? FirstPartTraces(before.traces, game.traces()) : before.traces;
      const std::optional<Position> expected =
          PositionRead(out.seed, SavedGameBytes(before.game, traces, SavedGameMarks{}, std::string_view()));
      out.beganWhereSaved = expected && *expected == Position{game.state(), game.traces()};
    }

    MarkStretches stretches;
    while (const std::optional<GameEvent> event = player.NextEvent()) {
      switch (*event) {
      case GameEvent::Tick:
        if (!game.state().gameEnded) {
          out.tickTime += game.state().tickPeriod;
          stretches.Tick(game.state().tickPeriod);
        }
        break;
      case GameEvent::MultiplierSecond:
      case GameEvent::MultiplierRestart: stretches.Close(out); break;
      default: break;
      }
      const std::optional<StepResult> step = player.TakeNext();
      if (!step) return Unplayable(player.refusal());
      if (step->end) played.end = step->end;
    }
    stretches.Close(out);
  }
  played.game = player.game().state();
  played.result = {played.game.score, played.game.linesCleared, played.game.level};
  played.playable = true;
  return played;
}

std::int32_t ScoreOfRecord(const GameRecord& record) {
  const RecordPlayed played = PlayRecord(record);
  return played.playable ? played.result.score : -1;
}

} // namespace falbrik
