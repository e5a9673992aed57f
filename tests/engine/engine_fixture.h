#pragma once
// A headless engine with helpers to lay out boards as rows of text.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "support/board_invariant.h"
#include "support/positions.h"
#include "engine/counter_texts.h"
#include "engine/engine_setup.h"
#include "headless/headless_game.h"

namespace falbrik {

namespace testing {

class EngineFixture : public ::testing::Test {
protected:
  EngineFixture() { game.OpenNew(); }

  // Settles cells from rows written top to bottom, the last one at `bottomRow`:
  // '#' is a settled cell, anything else leaves the cell as it is.
  void Settle(int bottomRow, std::initializer_list<const char*> rows);
  // Makes `type` in `orientation` the falling piece with matrix cell (1, 1)
  // on (column, row), painted on the board.
  void Place(int type, int orientation, int column, int row);
  // The board row as text: '#' settled, '.' free.
  std::string Row(int row) const;
  // The next piece becomes `type`, so the next entry brings it in.
  void ForceNext(int type);
  // Takes the falling piece off the board and brings `type` in with a tick.
  void Enter(int type);
  // Cells of the falling piece on the board, as (column, row).
  std::vector<std::pair<int, int>> PieceCellsOnBoard() const;
  // The board invariant of the game; empty when it holds.
  std::string InvariantBreak() const { return testing::InvariantBreak(state); }

  Colour Fill(int column, int row) const { return state.board.squares().fill(coor(column, row)); }

  HeadlessGame game{12345};
  Engine& engine = game.engine;
  GameState& state = EngineSetup::State(engine);
};

} // namespace testing
} // namespace falbrik
