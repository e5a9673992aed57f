#pragma once
// What one game is, as a value: the counters, the falling and the next
// piece, the board, what the game screen did that a saved game keeps, and
// how the screen shows it all (the two square grids, the label texts and the
// gravity period). The engine changes it by the game's rules; a saved game
// stores it; two games are equal when their values are.

#include <chrono>
#include <cstdint>
#include <string>

#include "state/board_geometry.h"
#include "state/colour.h"
#include "state/square_grid.h"
#include "state/game_number.h"

namespace falbrik {

// GAMETIMER's period when the game screen opens, before a level sets it.
inline constexpr std::chrono::milliseconds kOpeningTickPeriod{300};

// The texts of the score (Label3), lines (lblLines) and level (lblLevel)
// labels. `changed` is set whenever one of them is written, for the view.
struct GameLabels {
  std::string score = "0000000";
  std::string lines = "0";
  std::string level = "0";
  bool changed = true;
  bool operator==(const GameLabels&) const = default;
};

// What the game screen has done that a saved game records in fields of its
// own; the rules never read it. The saved-game codec writes those fields
// from it and reads them back into it.
struct ScreenMarks {
  bool textBuilt = false;   // the about text or the command help was built
  bool boardWalked = false; // Pause showed or hid every board square
  // Where the score reader stopped: the entry 1..10, 11 after the whole table.
  GameNumber<std::int16_t> scoresReadTo;
  bool operator==(const ScreenMarks&) const = default;
};

struct GameState {
  std::int32_t score = 0;
  std::int16_t linesCleared = 0;
  std::int16_t level = 0; // 0..18

  // The pieces, unset until the game sets them.
  GameNumber<int> pieceType; // 0..7, 0 = no falling piece
  GameNumber<int> nextType;  // 0..7
  GameNumber<Colour> pieceColor;
  GameNumber<Colour> nextColor;
  GameNumber<int> pieceCol;     // board column of matrix column 1, 0..9
  GameNumber<int> pieceRow;     // board row of matrix row 1, 25 or 26 for a new piece
  GameNumber<int> rotation;     // 1..4
  GameNumber<int> nextRotation; // 1..4, the orientation Rotate is trying
  BoardCells board{};
  PieceMatrix piece{};
  NextPieceMatrix nextPiece{};
  NextPieceMatrix rotated{};

  bool gameEnded = false;
  GameNumber<std::int16_t> linesMark; // linesCleared at the last multiplier tick
  GameNumber<int> dropSteps;          // pass counter of the drop key
  ScreenMarks marks;

  // How the game screen shows the game. The squares' fill colours are the
  // only record of the colours of settled cells.
  SquareGrid boardSquares{kBoardSquares, kWhite, kWhite};                 // Shape1, indexed by coor
  SquareGrid previewSquares{kPreviewSquares, kPreviewGrey, kPreviewGrey}; // Shape3
  GameLabels labels;
  std::chrono::milliseconds tickPeriod = kOpeningTickPeriod; // the last period set for GAMETIMER

  bool operator==(const GameState&) const = default;
};

} // namespace falbrik
