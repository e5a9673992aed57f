#pragma once
// A grid of filled squares as data: the board (250 squares) or the next-piece
// preview (12). The squares' fill colours are the only record of the colours
// of settled cells. Every change is recorded so that a view repaints only the
// squares that changed since it last drew.

#include <array>
#include <cstdint>
#include <span>

#include "state/colour.h"

namespace falbrik {

struct Square {
  Colour fill = kWhite;
  Colour border = kWhite;
  bool solid = true;
  bool visible = true;
  bool operator==(const Square&) const = default;
};

class SquareGrid {
public:
  static constexpr int kMaxSquares = 250;

  // count squares (1..250) in their design state: the given fill and border,
  // solid, visible.
  SquareGrid(int count, Colour designFill, Colour designBorder);

  int size() const { return count_; }
  const Square& at(int index) const { return squares_[index]; }
  Colour fill(int index) const { return squares_[index].fill; }

  // Setters record the square as changed only when the value really changes.
  void SetFill(int index, Colour colour);
  void SetBorder(int index, Colour colour);
  void SetSolid(int index, bool solid);
  void SetVisible(int index, bool visible);

  // Back to the design state, every square recorded as changed.
  void ResetToDesign();

  // The squares that look different from when TakeChanges was last called,
  // each once, in the order of their first change; the record is then
  // cleared. A square changed and changed back is not among them. Whoever
  // changes the grid takes them and hands them to the view.
  std::span<const std::int16_t> TakeChanges();
  // The squares recorded as changed and not yet taken.
  std::span<const std::int16_t> PendingChanges() const { return {changed_.data(), changedCount_}; }

  bool operator==(const SquareGrid& other) const;

private:
  void MarkChanged(int index, const Square& before);

  int count_;
  Colour designFill_;
  Colour designBorder_;
  std::array<Square, kMaxSquares> squares_{};
  // The record of changes not taken yet.
  std::array<bool, kMaxSquares> isChanged_{};
  std::array<std::int16_t, kMaxSquares> changed_{};
  std::array<Square, kMaxSquares> drawn_{}; // how each changed square looked before its first change
  std::size_t changedCount_ = 0;
  // TakeChanges hands out a copy so that the record can be cleared at once.
  std::array<std::int16_t, kMaxSquares> taken_{};
};

} // namespace falbrik
