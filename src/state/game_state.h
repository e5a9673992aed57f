#pragma once
// What one game is, as a value: the counters, the falling and the next
// piece, the board, and how the screen shows it all (the board's squares,
// the preview and the gravity period). It holds the game and nothing that a
// saved game merely carries: the moves' traces (move_traces.h) and the game
// screen's marks stay beside it. The engine changes it by the game's rules;
// a saved game stores it; two games are equal when their values are.

#include <chrono>
#include <cstdint>
#include <span>

#include "state/board.h"
#include "state/board_geometry.h"
#include "state/colour.h"
#include "state/game_number.h"
#include "state/square_grid.h"

namespace falbrik {

// GAMETIMER's period when the game screen opens, before a level sets it.
inline constexpr std::chrono::milliseconds kOpeningTickPeriod{300};

// The levels run from 1 to this; 0 is a new game's before its first tick.
inline constexpr std::int16_t kHighestLevel = 18;

// Where a piece's matrix stands: the board cell of its matrix cell (1, 1).
struct MatrixPlace {
  GameNumber<int> column; // 0..9 for the falling piece
  GameNumber<int> row;    // 26 for a new piece, 25 after its first tick
  bool operator==(const MatrixPlace&) const = default;
};

// The piece in play. Its cells are the matrix as it stands, which a loaded
// game may give any shape; the rules move and settle those cells.
struct FallingPiece {
  GameNumber<int> type;        // 1..7; 0 while a new game has brought none in yet
  GameNumber<int> orientation; // 1..the type's orientation count
  MatrixPlace at;
  GameNumber<Colour> colour;
  PieceMatrix cells;
  bool operator==(const FallingPiece&) const = default;
};

// The piece the preview shows, which the next entry brings in.
struct NextPiece {
  GameNumber<int> type; // 1..7; 0 in a new game until its first draw
  GameNumber<Colour> colour;
  PieceMatrix cells; // in its first orientation
  bool operator==(const NextPiece&) const = default;
};

// The board cells the piece's matrix covers where it stands, on the board
// or off it: f(PieceCell) for each, i by i and j by j.
template <typename F>
constexpr void ForEachCoveredCell(const FallingPiece& piece, F&& f) {
  ForEachPieceCell(piece.cells, piece.at.column, piece.at.row, static_cast<F&&>(f));
}

// The squares of the board and of the preview that look different since
// they were last taken, for the view to repaint.
struct SquareChanges {
  std::span<const std::int16_t> board;
  std::span<const std::int16_t> preview;
};

struct GameState {
  std::int32_t score = 0;
  std::int16_t linesCleared = 0;
  std::int16_t level = 0; // 0..kHighestLevel
  // The score as the score label last showed it; unset while the label
  // shows its design text.
  GameNumber<std::int32_t> shownScore;

  // The pieces, their numbers unset until the game sets them.
  FallingPiece piece;
  NextPiece next;
  Board board;

  bool gameEnded = false;
  GameNumber<std::int16_t> linesMark; // linesCleared at the last multiplier tick

  // The next piece as the screen shows it (Shape3).
  SquareGrid previewSquares{kPreviewSquares, kPreviewGrey, kPreviewGrey};
  std::chrono::milliseconds tickPeriod = kOpeningTickPeriod; // the last period set for GAMETIMER

  bool operator==(const GameState&) const = default;
};

} // namespace falbrik
