#pragma once
// What one game is, as a value: the counters, the falling and the next
// piece, the board, the game screen's variables a saved game keeps, and how
// the screen shows it all (the two square grids, the label texts and the
// gravity period). The engine changes it by the game's rules; a saved game
// stores it; two games are equal when their values are.

#include <chrono>
#include <cstdint>
#include <string>

#include "state/board_geometry.h"
#include "state/colour.h"
#include "state/square_grid.h"
#include "state/value.h"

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

struct GameState {
  std::int32_t score = 0;
  std::int16_t linesCleared = 0;
  std::int16_t level = 0; // 0..18

  // The general values stay empty until the game sets them.
  Value pieceType;    // 0..7, 0 = no falling piece
  Value nextType;     // 0..7
  Value pieceColor;   // colour
  Value nextColor;    // colour
  Value pieceCol;     // board column of matrix column 1, 0..9
  Value pieceRow;     // board row of matrix row 1, 25 or 26 for a new piece
  Value rotation;     // 1..4
  Value nextRotation; // 1..4, the orientation Rotate is trying
  BoardCells board{};
  PieceMatrix piece{};
  NextPieceMatrix nextPiece{};
  NextPieceMatrix rotated{};

  // The game screen's run-long variables; all but gameEnded are saved.
  bool gameEnded = false;
  Value linesMark;  // linesCleared at the last multiplier tick
  Value dropSteps;  // pass counter of the drop key
  Value crlf;       // empty until the about text or command help is first built
  Value spareValue; // never set; saved as an empty field
  Value cellIndex;  // loop index of Pause
  Value scoreIndex; // loop index of the game screen's score reader

  // How the game screen shows the game. The squares' fill colours are the
  // only record of the colours of settled cells.
  SquareGrid boardSquares{kBoardSquares, kWhite, kWhite};                // Shape1, indexed by coor
  SquareGrid previewSquares{kPreviewSquares, kPreviewGrey, kPreviewGrey}; // Shape3
  GameLabels labels;
  std::chrono::milliseconds tickPeriod = kOpeningTickPeriod; // the last period set for GAMETIMER

  bool operator==(const GameState&) const = default;
};

} // namespace falbrik
