#pragma once
// The game engine: board and preview squares, piece entry, the gravity tick,
// line clearing, scoring, levels and the player's moves. It works on the
// program-wide variables and the game screen's run-long variables, and
// reaches the screen only through GameView. No toolkit here.

#include <cstdint>
#include <string>

#include "engine/game_view.h"
#include "engine/pieces.h"
#include "engine/square_grid.h"
#include "state/publicvars.h"
#include "state/random.h"

namespace falbrik {

// The texts of the score (Label3), lines (lblLines) and level (lblLevel)
// labels. `changed` is set whenever one of them is written, for the view.
struct GameLabels {
  std::string score = "0000000";
  std::string lines = "0";
  std::string level = "0";
  bool changed = true;
  bool operator==(const GameLabels&) const = default;
};

inline constexpr int kOpeningTickPeriod = 300; // GAMETIMER when the screen opens
inline constexpr int kMultiplierPeriod = 1000;

class Engine {
public:
  Engine(PublicVars& vars, GameScreenVars& screen, GameView& view, Random& random);

  // The game screen's controls that the engine paints.
  SquareGrid& boardSquares() { return board_; }     // Shape1, indexed by coor
  SquareGrid& previewSquares() { return preview_; } // Shape3
  const SquareGrid& boardSquares() const { return board_; }
  const SquareGrid& previewSquares() const { return preview_; }
  GameLabels& labels() { return labels_; }
  const GameLabels& labels() const { return labels_; }
  // The last period set for GAMETIMER.
  int tickPeriod() const { return tickPeriod_; }

  PublicVars& vars() { return vars_; }
  GameScreenVars& screenVars() { return screen_; }

  // The controls in their design state, as when the game screen opens: white
  // board, grey preview, design label texts, GAMETIMER at 300 ms.
  void OpenControls();

  void ResetGame();
  void StyleCells();
  void ErrorTrap();
  void Coloring();
  void GameTick();
  void Execute();
  void SetScoreInfo();
  void MultiplierTick();
  // One key-down with its virtual-key code; the screen calls it only while
  // GAMETIMER runs. Nothing happens once the game has ended.
  void HandleGameKey(int keyCode);
  void Rotate();
  void DropStep();
  void MoveLeft();
  void MoveRight();

  // Paints every cell of the falling piece with the colour; cells off the
  // board are skipped. Used to paint the piece out before a save and back
  // after a load.
  void PaintFallingPiece(Colour colour);

private:
  void LandingTest();
  // Enters every cell of the falling piece in the board.
  void SettleFallingPiece();
  void Shift(int step);
  bool Occupied(int column, int row) const;
  void Settle(int column, int row);
  void Paint(int column, int row, Colour colour);
  bool Matches(const Value& binding, int keyCode) const;
  void SetScoreText();

  PublicVars& vars_;
  GameScreenVars& screen_;
  GameView& view_;
  Random& random_;
  SquareGrid board_;
  SquareGrid preview_;
  GameLabels labels_;
  int tickPeriod_ = kOpeningTickPeriod;
};

} // namespace falbrik
