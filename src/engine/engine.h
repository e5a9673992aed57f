#pragma once
// The game engine: the rules of one game. It owns the game's value
// (GameState) and changes it by piece entry, the gravity tick, line
// clearing, scoring, levels and the player's moves, and draws its pieces
// from the random generator. It never calls out: what a step did comes back
// as its result, and what the screen shows is in the state. No toolkit here.
//
// The screen drives it through the commands at the top: NewGame or
// BeginResume, then ticks and keys, and acts on each result once the call
// has returned. The steps below them keep the names the
// program has always used for them; each is public because the screen or
// a loaded game runs some of them on their own.

#include <chrono>

#include "engine/pieces.h"
#include "state/game_state.h"
#include "state/key_bindings.h"
#include "engine/random.h"

namespace falbrik {

inline constexpr std::chrono::milliseconds kMultiplierPeriod{1000};

// What one gravity tick or drop key did.
struct StepResult {
  bool moved = false;    // the falling piece went one row down
  bool settled = false;  // it came to rest and entered the board
  int rowsCleared = 0;   // full rows removed after it settled
  bool gameOver = false; // the next piece found its entry squares taken
  // The level was worked out again, and with it GAMETIMER's period
  // (state().tickPeriod): the screen sets the timer anew, which restarts it,
  // also when the period stays the same.
  bool tickPeriodSet = false;
  bool operator==(const StepResult&) const = default;
};

class Engine {
public:
  explicit Engine(Random& random);

  // The game, to read; only the engine's own steps change it.
  const GameState& state() const { return state_; }

  // The facade.

  // The controls in their design state, as when the game screen opens: white
  // board, grey preview, design label texts, GAMETIMER at 300 ms.
  void OpenControls();
  // A fresh game with its first piece drawn and the next one in the preview.
  void NewGame();
  // Prepares the squares for a saved game, and gives the game for the
  // saved-game codec to read the file into. A file that was refused is
  // never handed back, and the game stays as prepared.
  GameState BeginResume();
  // The game as read from the saved game becomes this one: the level and
  // tick period follow the line count and the falling piece is painted.
  void FinishLoad(GameState loaded);
  // One gravity step (GAMETIMER); nothing once the game has ended.
  StepResult GameTick();
  // One key-down with its virtual-key code, dispatched by the player's key
  // bindings; the screen calls it only while GAMETIMER runs. Nothing happens
  // once the game has ended.
  StepResult HandleGameKey(int keyCode, const KeyBindings& keys);
  // The multiplier timer: remembers the line count for the four-line bonus.
  void MultiplierTick();

  // The game screen's own steps on the game's value; outside the engine and
  // the saved-game codec the value is only read.

  // Pause's loop over the board: every square shown or hidden, which a
  // saved game records.
  void ShowBoard(bool visible);
  // The about text or the command help was built, which a saved game records.
  void NoteTextBuilt();
  // The game screen read the tables; its reader stopped at entry
  // `stoppedAt` (11 after the whole table).
  void NoteScoresRead(std::int16_t stoppedAt);
  // "New Game" answered Yes: the game has ended.
  void EndGame();
  // Whether a label text changed since the last call.
  bool TakeLabelChanges();

  // The steps.

  // Empties the board and counters and enters the first piece (Coloring).
  void ResetGame();
  // Gives every square its design border and solid fill style.
  void StyleCells();
  // Frees every board cell whose square is white, so that occupancy never
  // claims a cell the player sees empty.
  void ErrorTrap();
  // Brings the next piece into play and draws a new next piece for the
  // preview; false, and the game ended, when the entry squares are taken.
  bool Coloring();
  // Shows the score, then clears every full row from the top down, scoring
  // each; returns how many rows went.
  int Execute();
  // Level, its label and GAMETIMER's period from the line count.
  void SetScoreInfo();
  // Turns the piece to its next orientation when the cells are free.
  bool Rotate();
  // The drop key: ten points, then up to two rows down, settling the piece
  // when it lands.
  StepResult DropStep();
  // One column left or right when the cells are free.
  bool MoveLeft();
  bool MoveRight();
  // Paints every cell of the falling piece with the colour; cells off the
  // board are skipped. Used to paint the piece out before a save and back
  // after a load.
  void PaintFallingPiece(Colour colour);

private:
  // Tests and benchmarks start games from positions of their own.
  friend struct EngineSetup;

  void LandingTest();
  // Enters every cell of the falling piece in the board.
  void SettleFallingPiece();
  // The piece has landed: settle it, clear rows and enter the next one.
  StepResult SettleAndEnter();
  bool Shift(int step);
  bool Occupied(int column, int row) const;
  void Settle(int column, int row);
  void Paint(int column, int row, Colour colour);
  void SetScoreText();

  GameState state_;
  Random& random_;
};

} // namespace falbrik
