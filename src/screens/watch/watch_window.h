#pragma once
// The window in which a recorded game plays again: the board, the preview
// and the counters as the game window shows them, and notes saying whose
// game it is and what the keys do. It shows what the screen gives it and
// reports every key; the screen (WatchScreen) holds the record's pace.

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "screens/watch/watch_layout.h"
#include "state/game_state.h"
#include "ui/key_codes.h"

namespace falbrik {

struct WatchActions {
  std::function<void(KeyPress)> keyDown; // every key at all
  std::function<void()> closeAsked;      // the window manager's close
};

class WatchWindow final : public QWidget {
public:
  // The controls in their design state, drawing `game`'s squares; `game`
  // must outlive the window.
  WatchWindow(const GameState& game, WatchActions actions);

  // Repaints the squares the engine changed.
  void SyncSquares(const SquareChanges& changes);
  // Repaints every square: the game was opened afresh under the fields.
  void SyncAllSquares(const GameState& game);
  // The score, lines and level of the game's counters; only a label whose
  // text changed is set.
  void ShowCounters(const GameState& game);
  // The title bar and the state note, both as plain text.
  void ShowState(const QString& title, const QString& note);

  const WatchControls& controls() const { return controls_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* event) override;

private:
  WatchActions actions_;
  WatchControls controls_;
  std::optional<std::string> shownScore_, shownLines_, shownLevel_;
};

} // namespace falbrik
