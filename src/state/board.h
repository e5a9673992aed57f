#pragma once
// The board: which cells are settled, and the 250 squares that show it. The
// game keeps both records, as it always has: a square's fill colour is the
// only record of a settled cell's colour, and the two can disagree (a piece
// drawn over a settled cell, a hand-edited saved game) until ErrorTrap
// frees the cells whose squares are white. The rules read and change the
// board only here, and every read and write stays on the board.

#include <array>
#include <cstdint>
#include <span>

#include "state/board_geometry.h"
#include "state/colour.h"
#include "state/square_grid.h"

namespace falbrik {

class Board {
public:
  // Every cell free, every square in its design state (white, white border).
  Board();

  // Whether the cell holds a settled cell; false off the board.
  bool occupied(int column, int row) const { return OnBoard(column, row) && ((occupied_[row] >> column) & 1u) != 0; }
  // Whether every cell of the row is settled.
  bool RowFull(int row) const { return occupied_[row] == kFullRow; }
  // Whether a new piece finds its entry squares taken: a square of cell
  // (10, 23) or of rows 24 and 25 that is not white.
  bool EntryBlocked() const;

  // Marks the cell settled; nothing off the board.
  void Settle(int column, int row) { SetOccupied(column, row, true); }
  // Marks the cell settled or free; nothing off the board.
  void SetOccupied(int column, int row, bool settled);
  // Gives the cell's square the fill colour; nothing off the board.
  void Paint(int column, int row, Colour colour) {
    if (OnBoard(column, row)) SetFill(coor(column, row), colour);
  }
  // The fill colour of the cell's square; no range check.
  Colour colour(int column, int row) const { return squares_.fill(coor(column, row)); }
  // Frees every settled cell whose square is white (ErrorTrap's work); no
  // colour changes.
  void FreeWhiteCells();
  // Row `row` goes: every row above moves down one with its colours, and
  // row 25 keeps its content, copied into row 24 as well.
  void RemoveRow(int row);
  // A new game's board: every cell free, every square white with a white
  // border and solid; visibility stays as it is.
  void Clear();
  // Every square its design border (white) and solid; fills stay.
  void StyleSquares();
  // Every square shown or hidden.
  void ShowSquares(bool visible);
  // The squares in their design state, every one recorded as changed.
  void ResetSquaresToDesign();

  // The squares as the window draws them, indexed by coor.
  const SquareGrid& squares() const { return squares_; }
  // The squares changed since the last call (SquareGrid::TakeChanges).
  std::span<const std::int16_t> TakeSquareChanges() { return squares_.TakeChanges(); }
  // For setting a square's look square by square (tests, a hand-laid
  // position): the fill through here keeps the board's record of white
  // squares whole.
  void SetFill(int index, Colour colour);
  void SetBorder(int index, Colour colour) { squares_.SetBorder(index, colour); }
  void SetSolid(int index, bool solid) { squares_.SetSolid(index, solid); }
  void SetVisible(int index, bool visible) { squares_.SetVisible(index, visible); }

  bool operator==(const Board& other) const { return occupied_ == other.occupied_ && squares_ == other.squares_; }

private:
  static constexpr std::uint16_t kFullRow = 0x7FE; // bits 1..10
  static constexpr std::uint16_t Bit(int column) { return static_cast<std::uint16_t>(1u << column); }

  // Bit `column` of entry `row` for each cell, rows 1..25 (entry 0 unused).
  std::array<std::uint16_t, kRows + 1> occupied_{};
  // The same for the squares that are white: kept with every fill, so that
  // ErrorTrap and the entry test read a row at a time.
  std::array<std::uint16_t, kRows + 1> white_{};
  SquareGrid squares_{kBoardSquares, kWhite, kWhite};
};

} // namespace falbrik
