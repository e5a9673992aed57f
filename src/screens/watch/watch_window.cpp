#include "screens/watch/watch_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include <numeric>
#include <vector>

#include "assets/pictures.h"
#include "engine/counter_texts.h"
#include "ui/window_setup.h"

namespace falbrik {

namespace {

// Sets the label only when its text changed, as the game window does, so
// that a steady counter costs nothing.
void ShowText(QLabel& label, std::string text, std::optional<std::string>& shown, bool fit = false) {
  if (text == shown) return;
  label.setText(QString::fromStdString(text));
  if (fit) label.adjustSize();
  shown = std::move(text);
}

std::vector<std::int16_t> EverySquare(int count) {
  std::vector<std::int16_t> all(static_cast<std::size_t>(count));
  std::iota(all.begin(), all.end(), std::int16_t{0});
  return all;
}

} // namespace

WatchWindow::WatchWindow(const GameState& game, WatchActions actions) : actions_(std::move(actions)) {
  setObjectName("Watch");
  SetUpScreenWindow(*this, QStringLiteral("Falbrik"), kWatchWindowWidth, kWatchWindowHeight);
  setWindowIcon(WindowIcon());
  setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
  controls_ = BuildWatchControls(*this, game);
}

void WatchWindow::SyncSquares(const SquareChanges& changes) {
  controls_.board->Sync(changes.board);
  controls_.preview->Sync(changes.preview);
}

void WatchWindow::SyncAllSquares(const GameState& game) {
  controls_.board->Sync(EverySquare(game.board.squares().size()));
  controls_.preview->Sync(EverySquare(game.previewSquares.size()));
}

void WatchWindow::ShowCounters(const GameState& game) {
  ShowText(*controls_.score, ShownScoreText(game), shownScore_, /*fit=*/true);
  ShowText(*controls_.lines, LinesText(game), shownLines_);
  ShowText(*controls_.level, LevelText(game.level), shownLevel_);
}

void WatchWindow::ShowState(const QString& title, const QString& note) {
  setWindowTitle(title);
  controls_.state->setText(note);
}

void WatchWindow::keyPressEvent(QKeyEvent* event) {
  event->accept();
  actions_.keyDown(ReadKeyPress(*event));
}

// Tab is a key like any other here: the window has nothing to move the
// focus to.
bool WatchWindow::focusNextPrevChild(bool) { return false; }

void WatchWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  actions_.closeAsked();
}

} // namespace falbrik
