/*
 * Holds a row of squares and records which ones changed, so that a view can repaint those alone.
 * Each setter ignores a value the square already has and otherwise marks it; TakeChanges hands
 * over the marked indices, in order of first change, and starts a new record.
 */
#include "engine/square_grid.h"

#include <algorithm>

namespace falbrik {

SquareGrid::SquareGrid(int count, Colour designFill, Colour designBorder)
    : count_(std::clamp(count, 1, kMaxSquares)), designFill_(designFill), designBorder_(designBorder) {
  ResetToDesign();
}

// The flag lists an index once however often its square changes, so the record cannot outgrow the
// number of squares. A square set back to its earlier value stays listed.
void SquareGrid::MarkChanged(int index) {
  if (isChanged_[index]) return;
  isChanged_[index] = true;
  changed_[changedCount_++] = static_cast<std::int16_t>(index);
}

void SquareGrid::SetFill(int index, Colour colour) {
  if (squares_[index].fill == colour) return;
  squares_[index].fill = colour;
  MarkChanged(index);
}

void SquareGrid::SetBorder(int index, Colour colour) {
  if (squares_[index].border == colour) return;
  squares_[index].border = colour;
  MarkChanged(index);
}

void SquareGrid::SetSolid(int index, bool solid) {
  if (squares_[index].solid == solid) return;
  squares_[index].solid = solid;
  MarkChanged(index);
}

void SquareGrid::SetVisible(int index, bool visible) {
  if (squares_[index].visible == visible) return;
  squares_[index].visible = visible;
  MarkChanged(index);
}

void SquareGrid::ResetToDesign() {
  for (int k = 0; k < count_; ++k) {
    squares_[k] = Square{designFill_, designBorder_, true, true};
    MarkChanged(k);
  }
}

// Copied to a second buffer so that changes made while the caller reads do not disturb the list;
// the next call overwrites it.
std::span<const std::int16_t> SquareGrid::TakeChanges() {
  std::copy_n(changed_.begin(), changedCount_, taken_.begin());
  for (std::size_t n = 0; n < changedCount_; ++n) isChanged_[changed_[n]] = false;
  std::size_t count = changedCount_;
  changedCount_ = 0;
  return {taken_.data(), count};
}

// Compares the squares in use, leaving out pending changes and design colours.
bool SquareGrid::operator==(const SquareGrid& other) const {
  return count_ == other.count_ &&
         std::equal(squares_.begin(), squares_.begin() + count_, other.squares_.begin());
}

} // namespace falbrik
