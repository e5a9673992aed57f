/*
 * Turns clicks, key presses and the window manager's close into calls on the actions given at
 * construction, and puts on the controls whatever state it is handed. It holds no rules of the
 * game: the game screen checks its phase when an action arrives, then calls back here to update
 * squares, counters, tables and buttons.
 */
#include "screens/game/game_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include <chrono>

#include "assets/pictures.h"
#include "engine/counter_texts.h"
#include "ui/window_setup.h"

namespace falbrik {

GameWindow::GameWindow(const GameState& game, GameActions actions) : actions_(std::move(actions)) {
  setObjectName("Falbrik");
  SetUpScreenWindow(*this, QStringLiteral("Falbrik"), kGameWindowWidth, kGameWindowHeight);
  setWindowIcon(WindowIcon());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  // The window takes every key itself; none of its controls takes the focus.
  setFocusPolicy(Qt::StrongFocus);

  controls_ = BuildGameControls(*this, game);
  // The actions may close this window; nothing here runs after them.
  controls_.newGame->SetOnClick([this] { actions_.newGame(); });
  controls_.pause->SetOnClick([this] { actions_.pause(); });
  // Pausing is what brings up the about text, so both labels share one action.
  controls_.about->SetOnClick([this] { actions_.pause(); });
  controls_.resume->SetOnClick([this] { actions_.resume(); });
  controls_.commands->SetOnClick([this] { actions_.commands(); });
  controls_.soundOff->SetOnClick([this] { actions_.soundOff(); });
  controls_.soundOn->SetOnClick([this] { actions_.soundOn(); });
  controls_.exit->SetOnClick([this] { actions_.saveAndExit(); });
}

GameWindow::~GameWindow() = default;

void GameWindow::SyncSquares(const SquareChanges& changes) {
  controls_.board->Sync(changes.board);
  controls_.preview->Sync(changes.preview);
}

void GameWindow::ShowCounters(const GameState& game) {
  // Each label is touched only when its text differs from the one last shown, as this runs after
  // each tick that does not end the game. The score label is also resized to fit its new text.
  if (std::string score = ShownScoreText(game); score != shownScore_) {
    controls_.score->setText(QString::fromStdString(score));
    controls_.score->adjustSize();
    shownScore_ = std::move(score);
  }
  if (std::string lines = LinesText(game); lines != shownLines_) {
    controls_.lines->setText(QString::fromStdString(lines));
    shownLines_ = std::move(lines);
  }
  if (std::string level = LevelText(game.level); level != shownLevel_) {
    controls_.level->setText(QString::fromStdString(level));
    shownLevel_ = std::move(level);
  }
}

// The member's name hides the free function, so the call needs its namespace.
void GameWindow::ShowTables(const ScoreTables& tables) { falbrik::ShowTables(controls_.tables, tables); }

void GameWindow::keyPressEvent(QKeyEvent* event) {
  event->accept();
  actions_.keyDown(ReadKeyPress(*event));
}

// Tab and Shift+Tab are keys of the game like any other, not focus moves.
bool GameWindow::focusNextPrevChild(bool) { return false; }

// The screen decides what the window manager's close means.
void GameWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps Qt from closing the window itself; it must stay if the phase forbids
  // leaving or the save fails.
  event->ignore();
  actions_.closeAsked();
}

// When the pause ends, aboutText is unused and the old text is merely hidden.
void GameWindow::ShowPaused(bool paused, const QString& aboutText) {
  controls_.pause->setHidden(paused);
  controls_.about->setHidden(paused);
  if (paused) controls_.aboutText->setText(aboutText);
  controls_.aboutText->setVisible(paused);
  controls_.resume->setVisible(paused);
}

void GameWindow::ShowSoundOff(bool soundOff) {
  controls_.soundOff->setHidden(soundOff);
  controls_.soundOn->setVisible(soundOff);
}

void GameWindow::ShowTitle(const QString& title) { setWindowTitle(title); }

// An inactive window is left alone, so a tick does not take the focus from another window.
void GameWindow::TakeFocusWhileActive() {
  if (isActiveWindow() && !hasFocus()) setFocus(Qt::OtherFocusReason);
}

} // namespace falbrik
