#include "state/square_grid.h"

#include <algorithm>

namespace falbrik {

SquareGrid::SquareGrid(int count, Colour designFill, Colour designBorder)
    : count_(std::clamp(count, 1, kMaxSquares)),
      designFill_(designFill),
      designBorder_(designBorder) {
  ResetToDesign();
}

void SquareGrid::MarkChanged(int index, const Square& before) {
  if (isChanged_[index]) return;
  isChanged_[index] = true;
  drawn_[index] = before;
  changed_[changedCount_++] = static_cast<std::int16_t>(index);
}

void SquareGrid::SetFill(int index, Colour colour) {
  if (squares_[index].fill == colour) return;
  MarkChanged(index, squares_[index]);
  squares_[index].fill = colour;
}

void SquareGrid::SetBorder(int index, Colour colour) {
  if (squares_[index].border == colour) return;
  MarkChanged(index, squares_[index]);
  squares_[index].border = colour;
}

void SquareGrid::SetSolid(int index, bool solid) {
  if (squares_[index].solid == solid) return;
  MarkChanged(index, squares_[index]);
  squares_[index].solid = solid;
}

void SquareGrid::SetVisible(int index, bool visible) {
  if (squares_[index].visible == visible) return;
  MarkChanged(index, squares_[index]);
  squares_[index].visible = visible;
}

void SquareGrid::ResetToDesign() {
  // Drawn anew whatever it was before: a fresh view has drawn nothing yet.
  for (int k = 0; k < count_; ++k) {
    MarkChanged(k, Square{-1, -1, false, false});
    squares_[k] = Square{designFill_, designBorder_, true, true};
  }
}

// A square painted over and back within one event looks as it did when the
// view last drew it, and is left out.
std::span<const std::int16_t> SquareGrid::TakeChanges() {
  std::size_t count = 0;
  for (std::size_t n = 0; n < changedCount_; ++n) {
    const int index = changed_[n];
    isChanged_[index] = false;
    if (squares_[index] != drawn_[index]) taken_[count++] = static_cast<std::int16_t>(index);
  }
  changedCount_ = 0;
  return {taken_.data(), count};
}

bool SquareGrid::operator==(const SquareGrid& other) const {
  return count_ == other.count_ && std::equal(squares_.begin(), squares_.begin() + count_, other.squares_.begin());
}

} // namespace falbrik
