#pragma once
// Positions laid out by hand, for tests that start a game from one of their
// own: settled rows, and the falling and the next piece of a chosen type.

#include <initializer_list>

#include "engine/engine.h"
#include "state/colour.h"

namespace falbrik::testing {

inline constexpr Colour kSettled = Rgb(10, 20, 30);

// Settles cells from rows written top to bottom, the last one at
// `bottomRow`: '#' is a settled cell, anything else leaves the cell as it is.
void SettleRows(GameState& game, int bottomRow, std::initializer_list<const char*> rows);
// Makes `type` in `orientation` the falling piece with matrix cell (1, 1) on
// (column, row), painted on the board in place of the one there.
void PlacePiece(Engine& engine, int type, int orientation, int column, int row);
// The next piece becomes `type`, so that the next entry brings it in.
void ForceNext(GameState& game, int type);

} // namespace falbrik::testing
