/*
 * Walks the board row by row, comparing each cell's settled flag with its square's colour, and
 * reports the first mismatch.
 */
#include "support/board_invariant.h"

#include <sstream>

namespace falbrik::testing {

std::string InvariantBreak(const GameState& game) {
  const int col = game.piece.at.column;
  const int row = game.piece.at.row;
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) {
      // The cell's place in the piece's own 4 by 4 grid, whose rows count against the board's:
      // with row 10, y 10 gives j 1 and y 9 gives j 2.
      const int i = x - col + 1;
      const int j = row - y + 1;
      if (i >= 1 && i <= 4 && j >= 1 && j <= 4 && game.piece.cells(i, j)) continue;
      const bool coloured = game.board.squares().fill(coor(x, y)) != kWhite;
      if (game.board.occupied(x, y) != coloured) {
        std::ostringstream out;
        out << "cell (" << x << ", " << y << ") settled " << game.board.occupied(x, y) << ", coloured " << coloured;
        return out.str();
      }
    }
  return {};
}

} // namespace falbrik::testing
