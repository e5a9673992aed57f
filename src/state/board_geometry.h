#pragma once
// The board and the piece matrices as data: their sizes, where a cell lies,
// how a cell maps to its square, and the 4 x 4 matrix a piece is drawn in.
// No game rules here.

#include <array>
#include <bit>
#include <cstdint>

namespace falbrik {

inline constexpr int kPieceTypes = 7;

// Board coordinates: column 1..10 from the left, row 1..25 from the bottom.
inline constexpr int kColumns = 10;
inline constexpr int kRows = 25;
inline constexpr int kBoardSquares = kColumns * kRows;
inline constexpr int kPreviewSquares = 12;

// Whether a column lies between the walls.
constexpr bool InColumns(int column) { return column >= 1 && column <= kColumns; }

// Whether a cell lies on the board; every read and write of the board is
// kept inside it, whatever state a key or a loaded game left the piece in.
constexpr bool OnBoard(int column, int row) { return InColumns(column) && row >= 1 && row <= kRows; }

// Index 0..249 of the board square of cell (xx, yy); no range check.
constexpr int coor(int xx, int yy) { return 10 * (yy - 1) + xx - 1; }

// Index 0..11 of the preview square of matrix cell (i 1..4, j 1..3).
constexpr int PreviewIndex(int i, int j) { return 4 * (j - 1) + (i - 1); }

// A 4 x 4 piece matrix: which of its cells (i the column from the left, j
// the row from the top, both 1..4) the piece fills. A cell outside 1..4
// reads empty.
class PieceMatrix {
public:
  constexpr bool operator()(int i, int j) const {
    return i >= 1 && i <= 4 && j >= 1 && j <= 4 && ((bits_ >> Bit(i, j)) & 1u) != 0;
  }
  constexpr void Set(int i, int j, bool filled) {
    const auto bit = static_cast<std::uint16_t>(1u << Bit(i, j));
    bits_ = static_cast<std::uint16_t>(filled ? bits_ | bit : bits_ & ~bit);
  }
  // One bit a cell, i by i and j by j from bit 0.
  constexpr std::uint16_t bits() const { return bits_; }
  static constexpr PieceMatrix FromBits(std::uint16_t bits) {
    PieceMatrix matrix;
    matrix.bits_ = bits;
    return matrix;
  }
  bool operator==(const PieceMatrix&) const = default;

private:
  static constexpr int Bit(int i, int j) { return 4 * (i - 1) + (j - 1); }
  std::uint16_t bits_ = 0;
};

// A filled cell of a piece matrix where the piece stands: matrix cell (i, j)
// lies on the board at column `column`, row `row`.
struct PieceCell {
  int i;
  int j;
  int column;
  int row;
};

// Calls f(PieceCell) for each filled cell of the matrix when its matrix
// cell (1, 1) lies on board column `col`, row `row`; i by i and j by j.
// Nothing is checked against the board.
template <typename F>
constexpr void ForEachPieceCell(PieceMatrix matrix, int col, int row, F&& f) {
  for (unsigned bits = matrix.bits(); bits != 0; bits &= bits - 1) {
    const int bit = std::countr_zero(bits);
    const int i = bit / 4 + 1;
    const int j = bit % 4 + 1;
    f(PieceCell{i, j, col + i - 1, row - j + 1});
  }
}

} // namespace falbrik
