#pragma once
// Games played through a RecordingGame as the game screen plays them, for
// the tests of the record and of playing it again: the multiplier's seconds
// come as real time brings them, each part's tick time is counted beside
// the record, and a game is saved and continued as the screen does it.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "headless/recording_game.h"
#include "support/multiplier_clock.h"

namespace falbrik::testing {

class RecordedPlay {
public:
  // A new game from `seed`, opened as the screen opens one.
  explicit RecordedPlay(std::uint64_t seed);

  const RecordingGame& game() const { return game_; }
  // The game itself, for commands the play does not count.
  RecordingGame& game() { return game_; }
  const GameState& state() const { return game_.state(); }
  // How the game ended, if it did.
  std::optional<GameEnd> end() const { return end_; }
  // For each part: the periods in force before its ticks, added up.
  const std::vector<std::chrono::milliseconds>& tickTimes() const { return tickTimes_; }

  // The game's commands, recorded; a tick comes after the multiplier's
  // seconds that fall due before it.
  StepResult Tick();
  StepResult Apply(std::optional<Move> move);
  // A key-down under the default bindings, as the screen turns it into a move.
  StepResult Key(int keyCode);
  void MultiplierSecond() { game_.MultiplierSecond(); }
  // The multiplier's count starts again; so does the clock's.
  void MultiplierRestart();
  StepResult End() { return Took(game_.End()); }

  // `events` events of a mix drawn from `mixSeed` (ticks, keys that move,
  // keys that do not, the multiplier's seconds and restarts), or fewer when
  // the game ends.
  void Mix(std::uint64_t mixSeed, int events);
  // The mix until the game ends.
  void MixToTheEnd(std::uint64_t mixSeed) { Mix(mixSeed, kUntilTheEnd); }
  // Each piece placed where it leaves the board lowest and flattest, until
  // the game reaches `level`.
  void PlayToLevel(int level);

  // The saved game's bytes as the screen writes them: its marks set, the
  // player's name in.
  std::string SavedBytes() const;
  // "Save / Exit", then continuing the saved game in a new game from `seed`.
  void SaveAndContinue(std::uint64_t seed);
  // A new game from `seed` with `position` read over it, the record going on
  // from `earlier` (RecordingGame::Continued); then the screen's resume.
  void ContinueFrom(std::uint64_t seed, std::string position, std::optional<GameRecord> earlier);

private:
  static constexpr int kUntilTheEnd = -1;
  StepResult Took(StepResult step);

  RecordingGame game_;
  MultiplierClock clock_;
  std::optional<GameEnd> end_;
  std::vector<std::chrono::milliseconds> tickTimes_;
};

// A saved game built with EngineSetup: rows 1 to 4 full but for column 10,
// the straight four upright above that well with its lowest cell on
// `pieceBottomRow`, and `linesBefore` lines cleared. Dropped, the piece
// clears the four rows at once.
std::string WellPosition(std::int16_t linesBefore, int pieceBottomRow);

// A record part with its events written as in the file ("3tm2d").
RecordPart Part(std::uint64_t seed, std::string_view events, bool saved = false,
                std::optional<std::string> position = std::nullopt);

} // namespace falbrik::testing
