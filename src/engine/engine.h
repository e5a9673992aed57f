#pragma once
// The game engine: the rules of one game. It owns the game's value
// (GameState) and changes it by piece entry, the gravity tick, line
// clearing, scoring, levels and the player's moves, and draws its pieces
// from a generator of its own, started from each game's seed. Beside the game it keeps what the moves left
// behind (MoveTraces), which only a saved game records. It never calls out:
// what a step did comes back as its result, and what the screen shows is in
// the state. No toolkit here.
//
// The screen drives it through the commands below in the game's own words:
// NewGame or BeginResume, then ticks, moves and multiplier seconds, and acts
// on each result once the call has returned. The steps inside keep the
// names the program has always used for them; tests reach them through
// EngineSetup (engine_setup.h).

#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/pieces.h"
#include "engine/random.h"
#include "state/game_state.h"
#include "state/key_bindings.h"
#include "state/move_traces.h"

namespace falbrik {

inline constexpr std::chrono::milliseconds kMultiplierPeriod{1000};

// What the player can do to the falling piece.
enum class Move { Rotate, Left, Right, Drop };

// Why a game ended.
enum class GameEnd {
  TopOut, // a new piece found its entry squares taken
  Ended,  // the player ended it ("New Game" answered Yes)
};

// The rules a game is played by. There is one set, the classic game's: a
// game goes on until a new piece finds its entry squares taken.
struct Rules {
  static constexpr Rules Classic() { return {}; }
  bool operator==(const Rules&) const = default;
};

// What one step did.
struct StepResult {
  bool moved = false;   // the falling piece went one row down, or the move was made
  bool settled = false; // it came to rest and entered the board
  int rowsCleared = 0;  // full rows removed after it settled
  // The level was worked out again, and with it GAMETIMER's period
  // (state().tickPeriod): the screen sets the timer anew, which restarts it,
  // also when the period stays the same.
  bool tickPeriodSet = false;
  std::optional<GameEnd> end = std::nullopt; // set by the step that ended the game, and only by it
  bool operator==(const StepResult&) const = default;
};

// Whether the falling piece can take the move at all: only types 2..7 turn,
// and nothing drops before a new game's first piece has come in.
bool Accepts(const FallingPiece& piece, Move move);

// The move a key-down stands for under the player's bindings: the first of
// Rotate, Drop, Left and Right whose key it is and which the falling piece
// accepts; nothing for any other key. (Only bindings that share a key, which
// the settings never hold, can reach a later one.)
std::optional<Move> MoveForKey(int keyCode, const KeyBindings& keys, const FallingPiece& piece);

class Engine {
public:
  Engine() = default;

  // The game, to read; only the engine's own steps change it.
  const GameState& state() const { return state_; }
  // What the last drop and the last rotation tried, for a saved game to
  // record. No new game clears them; a loaded saved game replaces them.
  const MoveTraces& traces() const { return traces_; }
  const Rules& rules() const { return rules_; }

  // The controls in their design state, as when the game screen opens: white
  // board, grey preview, the score's design text, GAMETIMER at 300 ms.
  void OpenControls();
  // A fresh game by the rules, its first piece drawn and the next one in the
  // preview. Its pieces come from `seed` alone: the generator starts anew
  // from it.
  void NewGame(std::uint64_t seed, Rules rules = Rules::Classic());
  // Prepares the squares for a saved game, and gives the game for the
  // saved-game codec to read the file into, with traces() beside it. A file
  // that was refused is never handed back, and the game stays as prepared.
  GameState BeginResume();
  // The game and the traces as read from the saved game become this
  // engine's: the level and tick period follow the line count and the
  // falling piece is painted.
  void FinishLoad(GameState loaded, MoveTraces traces);

  // One gravity step (GAMETIMER); nothing once the game has ended.
  StepResult Tick();
  // One key-down the screen has passed on while GAMETIMER runs: the move it
  // stands for, or none for a key that is no move. Every key, move or not,
  // ends by freeing the cells whose squares are white (ErrorTrap), as the
  // game always has, unless the game ended in it. Nothing once the game has
  // ended.
  StepResult Apply(std::optional<Move> move);
  // The multiplier's second: remembers the line count for the four-line bonus.
  void MultiplierSecond();
  // "New Game" answered Yes: the game ends here.
  StepResult End();

  // The squares the steps changed since the last call, for the view; the
  // record is then cleared.
  SquareChanges TakeSquareChanges();

  // Pause's loop over the board: every square shown or hidden.
  void ShowBoard(bool visible);

private:
  // Tests and benchmarks run the steps on their own and start games from
  // positions of their own.
  friend struct EngineSetup;

  // ResetGame: empties the board and counters and enters the first piece.
  void ResetGame();
  // StyleCells: gives every square its design border and solid fill style.
  void StyleCells();
  // ErrorTrap: frees every board cell whose square is white, so that
  // occupancy never claims a cell the player sees empty.
  void ErrorTrap();
  // Coloring: brings the next piece into play and draws a new next piece for
  // the preview; false, and the game ended, when the entry squares are taken.
  bool Coloring();
  // Execute: shows the score, then clears every full row from the top down,
  // scoring each; returns how many rows went.
  int Execute();
  // SetScoreInfo: the level and GAMETIMER's period from the line count.
  void SetScoreInfo();
  // LandingTest: whether the falling piece rests, a cell on row 1 or right
  // above a settled cell.
  bool LandingTest() const;
  // Rotate: turns the piece to its next orientation when the cells are free.
  bool Rotate();
  // DropStep, the drop key: ten points, then up to two rows down, settling
  // the piece when it lands.
  StepResult DropStep();
  // One column left (step -1) or right (+1) when the cells are free.
  bool Shift(int step);
  // Paints every cell of the falling piece with the colour; cells off the
  // board are skipped. Paints the piece out before a save and back after a
  // load.
  void PaintFallingPiece(Colour colour);
  // Enters every cell of the falling piece in the board.
  void SettleFallingPiece();
  // The piece has landed: settle it, clear rows and enter the next one.
  StepResult SettleAndEnter();

  GameState state_;
  MoveTraces traces_;
  Rules rules_;
  Random random_; // the game's own, seeded by NewGame
};

} // namespace falbrik
