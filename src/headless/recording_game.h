#pragma once
// The game as the game screen plays it: the engine, and the record of every
// event it took since the game began (storage/game_record.h), which a saved
// game keeps beside it and the machine's tables prove before they take a
// result.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "storage/game_record.h"

namespace falbrik {

class RecordingGame {
public:
  Engine& engine() { return engine_; }
  const Engine& engine() const { return engine_; }
  const GameState& state() const { return engine_.state(); }

  // The game's record so far.
  const GameRecord& record() const { return record_; }
  // False for a game continued from a saved game that came without its
  // record: what is recorded then is no proof of the game.
  bool recordWhole() const { return whole_; }
  // The record as a saved game keeps it: its last part ended by the save.
  GameRecord RecordAsSaved() const;

  // A new game from `seed` (Engine::NewGame); the record begins anew.
  void NewGame(std::uint64_t seed);
  // The game NewGame just began goes on from `position`, the saved game's
  // bytes as they were read over it, which `earlier` recorded (the record
  // saved beside it; nothing when none came with it). The record is then
  // the earlier one with a part more, which begins at the position; an
  // earlier record whose last part was not saved is none of this game's.
  void Continued(std::string position, std::optional<GameRecord> earlier);

  // The engine's commands, each recorded as the engine takes it. Nothing is
  // recorded once the game has ended: the engine takes nothing more then.
  StepResult Tick();
  StepResult Apply(std::optional<Move> move);
  void MultiplierSecond();
  StepResult End();
  // The screen's multiplier count started again from stopped; the engine
  // is not told, the record is.
  void MultiplierRestart();

private:
  void Add(GameEvent event);

  Engine engine_;
  GameRecord record_;
  bool whole_ = true;
};

} // namespace falbrik
