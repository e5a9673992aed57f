/*
 * Keeps settled cells as row masks beside the coloured squares, two records that change
 * separately. Fills pass through SetFill, which updates a second set of masks marking white
 * squares. EntryBlocked and FreeWhiteCells can then test whole rows.
 */
#include "state/board.h"

namespace falbrik {

Board::Board() {
  for (int row = 1; row <= kRows; ++row) white_[row] = kFullRow;
}

bool Board::EntryBlocked() const {
  return (white_[23] & Bit(kColumns)) == 0 || white_[24] != kFullRow || white_[kRows] != kFullRow;
}

void Board::SetOccupied(int column, int row, bool settled) {
  if (!OnBoard(column, row)) return;
  occupied_[row] = static_cast<std::uint16_t>(settled ? occupied_[row] | Bit(column) : occupied_[row] & ~Bit(column));
}

void Board::SetFill(int index, Colour colour) {
  squares_.SetFill(index, colour);
  // Undoes coor: index 229 gives row 23, column 10.
  const int row = index / kColumns + 1;
  const int column = index % kColumns + 1;
  white_[row] = static_cast<std::uint16_t>(colour == kWhite ? white_[row] | Bit(column) : white_[row] & ~Bit(column));
}

void Board::FreeWhiteCells() {
  // Settled columns 1 and 2 (0x006) with only column 1 coloured (white 0x7FC) leave 0x002.
  for (int row = 1; row <= kRows; ++row) occupied_[row] = static_cast<std::uint16_t>(occupied_[row] & ~white_[row]);
}

void Board::RemoveRow(int row) {
  // Runs upwards so that each row is copied before it is overwritten; for row 25 nothing moves.
  for (int shiftRow = row; shiftRow <= kRows - 1; ++shiftRow) occupied_[shiftRow] = occupied_[shiftRow + 1];
  // Square by square in the order the game has always copied them.
  for (int xx = 1; xx <= kColumns; ++xx)
    for (int shiftRow = row; shiftRow <= kRows - 1; ++shiftRow)
      SetFill(coor(xx, shiftRow), squares_.fill(coor(xx, shiftRow + 1)));
}

void Board::Clear() {
  occupied_ = {};
  for (int k = 0; k < kBoardSquares; ++k) {
    squares_.SetBorder(k, kWhite);
    squares_.SetSolid(k, true);
    SetFill(k, kWhite);
  }
}

void Board::StyleSquares() {
  for (int k = 0; k < kBoardSquares; ++k) {
    squares_.SetBorder(k, kWhite);
    squares_.SetSolid(k, true);
  }
}

void Board::ShowSquares(bool visible) {
  for (int k = 0; k < kBoardSquares; ++k) squares_.SetVisible(k, visible);
}

void Board::ResetSquaresToDesign() {
  squares_.ResetToDesign();
  // The reset bypasses SetFill, so the white masks are refilled here; settled cells stay.
  for (int row = 1; row <= kRows; ++row) white_[row] = kFullRow;
}

} // namespace falbrik
