#pragma once
// The window `Falbrik` in which a game is played: its controls over the
// game's squares. It shows what the screen gives it and reports the
// player's actions; the screen (GameScreen) holds the game's life, the
// timers and the music.

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "state/game_state.h"
#include "screens/game/game_layout.h"
#include "ui/key_codes.h"

namespace falbrik {

struct GameActions {
  std::function<void()> newGame;         // "New Game"
  std::function<void()> pause;           // "Pause Game", "About Falbrik"
  std::function<void()> resume;          // "Resume"
  std::function<void()> commands;        // "Commands"
  std::function<void()> soundOff;        // "Turn Sound Off"
  std::function<void()> soundOn;         // "Turn Sound On"
  std::function<void()> saveAndExit;     // "Save / Exit"
  std::function<void()> closeAsked;      // the window manager's close
  std::function<void(KeyPress)> keyDown; // every key at all, Tab included
};

class GameWindow final : public QWidget {
public:
  // The controls in their design state, the game's squares with them.
  GameWindow(const GameState& game, GameActions actions);
  ~GameWindow() override;

  // Repaints the squares the engine changed.
  void SyncSquares(const SquareChanges& changes);
  // The score, lines and level texts of the game's counters; only a label
  // whose text changed is set.
  void ShowCounters(const GameState& game);
  void ShowTables(const ScoreTables& tables);
  // Paused: "Resume" and the about text in place of "Pause Game" and "About
  // Falbrik"; running: the other way round.
  void ShowPaused(bool paused, const QString& aboutText = QString());
  // Which of the two sound buttons is offered.
  void ShowSoundOff(bool soundOff);
  void ShowTitle(const QString& title);
  // Gives the window the keyboard focus, but only while it is the active
  // window: a running game never takes the focus from another program.
  void TakeFocusWhileActive();

  const GameControls& controls() const { return controls_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* event) override;

private:
  GameActions actions_;
  GameControls controls_;
  // The counters' texts as last set; none before the first, which sets all.
  std::optional<std::string> shownScore_;
  std::optional<std::string> shownLines_;
  std::optional<std::string> shownLevel_;
};

} // namespace falbrik
