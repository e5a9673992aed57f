#pragma once
// The controls of the watch window in their design state, built from
// tables of (control, twips, look): the game screen's board, preview and
// counters where the game screen has them, and the watch's own notes in
// place of its buttons.

#include <QLabel>

#include "state/game_state.h"
#include "ui/square_field.h"

namespace falbrik {

// The client area, in twips: the game window without its side panel.
inline constexpr int kWatchWindowWidth = 6495;
inline constexpr int kWatchWindowHeight = 9045;

// The controls the screen touches; the window owns them all.
struct WatchControls {
  SquareField* board = nullptr;
  SquareField* preview = nullptr;
  QLabel* score = nullptr;
  QLabel* lines = nullptr;
  QLabel* level = nullptr;
  QLabel* state = nullptr; // whose game, and whether it plays, waits or has ended
  QLabel* keys = nullptr;  // what the keys do
};

// Creates every control of the window, from the picture at the back to the
// notes in front; the square fields draw `game`'s grids, which must outlive
// the window.
WatchControls BuildWatchControls(QWidget& window, const GameState& game);

} // namespace falbrik
