#pragma once
// The program-wide variables: they live for the whole run and every screen
// and the engine share them.

#include <array>
#include <cstdint>
#include <string>

#include "state/key_bindings.h"
#include "state/value.h"

namespace falbrik {

// Occupancy of the board, indexed [column 0..10][row 0..25]; only columns
// 1..10 and rows 1..25 are ever used. true = a settled cell.
using BoardCells = std::array<std::array<bool, 26>, 11>;
// Piece matrices, indexed [i column][j row from the top]; only 1..4 is ever
// set, the border cells always read false.
using PieceMatrix = std::array<std::array<bool, 5>, 6>;  // i 0..5, j 0..4
using NextPieceMatrix = std::array<std::array<bool, 5>, 5>; // i 0..4, j 0..4

struct PublicVars {
  std::int32_t score = 0;
  std::int16_t linesCleared = 0;
  std::int16_t level = 0; // 0..18
  std::string playerName;
  std::string motd;
  bool soundOff = false;
  std::int16_t saveVersion = 0;
  bool resumeFlag = false;
  bool savedGameExists = false;

  KeyBindings keys;

  // Engine state; the general values stay empty until the game sets them.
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

  bool operator==(const PublicVars&) const = default;
};

// The game screen's own variables that live for the whole run; the engine
// uses some of them and the saved game stores several.
struct GameScreenVars {
  bool gameEnded = false;
  Value linesMark;   // linesCleared at the last multiplier tick
  Value moveOk;      // outcome of the last full-row, rotation or shift test
  Value shiftRow;    // row counter of the line-clearing shift
  Value dropSteps;   // pass counter of the drop key
  Value crlf;        // empty until the about text or command help is first built
  Value spareValue;  // never set; saved as an empty field
  Value cellIndex;   // loop index of Pause
  Value scoreIndex;  // loop index of the game screen's score reader

  bool operator==(const GameScreenVars&) const = default;
};

} // namespace falbrik
