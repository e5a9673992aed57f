#include "screens/game/game_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include <chrono>

#include "assets/pictures.h"
#include "screens/game/game_screen.h"
#include "ui/window_setup.h"

namespace falbrik {

namespace {

constexpr std::chrono::milliseconds kMusicPeriod{35400}; // tmrPlay

} // namespace

GameWindow::GameWindow(GameScreen& screen)
    : screen_(screen), music_(screen.services().makeSoundPlayer()) {
  setObjectName("Falbrik");
  SetUpScreenWindow(*this, QStringLiteral("Falbrik"), kGameWindowWidth, kGameWindowHeight);
  setWindowIcon(WindowIcon());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  // The window takes every key itself; none of its controls takes the focus.
  setFocusPolicy(Qt::StrongFocus);

  screen_.engine().OpenControls();
  controls_ = BuildGameControls(*this, screen_.game());
  SyncView();
  ConnectControls();
  StartTimer(gameTimer_, "GAMETIMER", kOpeningTickPeriod.count(), &GameWindow::OnGameTimer);
  StartTimer(multiplier_, "multiplier", kMultiplierPeriod.count(), &GameWindow::OnMultiplier);
  StartTimer(musicTimer_, "tmrPlay", kMusicPeriod.count(), &GameWindow::OnMusicTimer);
}

GameWindow::~GameWindow() = default;

void GameWindow::StartTimer(QTimer& timer, const char* name, int milliseconds, void (GameWindow::*tick)()) {
  timer.setObjectName(name);
  timer.setParent(this);
  // Qt's coarse timers run a few per cent fast and jitter by tens of ms.
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(milliseconds);
  connect(&timer, &QTimer::timeout, this, tick);
  timer.start();
}

void GameWindow::ConnectControls() {
  controls_.newGame->SetOnClick([this] { NewGame(); });
  controls_.pause->SetOnClick([this] { PauseGame(); });
  controls_.about->SetOnClick([this] { PauseGame(); });
  controls_.resume->SetOnClick([this] { Resume(); });
  controls_.commands->SetOnClick([this] { Commands(); });
  controls_.soundOff->SetOnClick([this] { TurnSoundOff(); });
  controls_.soundOn->SetOnClick([this] { TurnSoundOn(); });
  controls_.exit->SetOnClick([this] { SaveAndExit(); });
}

void GameWindow::SetTickPeriod(std::chrono::milliseconds period) { gameTimer_.setInterval(period); }

// Only within the program: a running game never takes the focus from
// another program's window.
void GameWindow::TakeFocus() {
  if (isActiveWindow() && !hasFocus()) setFocus(Qt::OtherFocusReason);
}

void GameWindow::OnGameTimer() {
  if (closing_) return;
  screen_.engine().GameTick();
  if (!closing_) SyncView();
}

void GameWindow::OnMultiplier() {
  if (!closing_) screen_.engine().MultiplierTick();
}

bool GameWindow::Paused() const { return !controls_.resume->isHidden(); }

void GameWindow::FormKeyDown(KeyPress key) {
  if (closing_) return;
  if (IsCtrlX(key)) {
    SaveAndExit();
    return;
  }
  if (key.code == kKeyEsc || key.code == kKeyP) {
    if (!controls_.pause->isHidden())
      PauseGame();
    else
      Resume();
  }
  if (!gameTimer_.isActive()) return;
  screen_.engine().HandleGameKey(key.code, screen_.vars().keys);
  if (!closing_) SyncView();
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
  event->accept();
  FormKeyDown(ReadKeyPress(*event));
}

// Tab and Shift+Tab are keys of the game like any other, not focus moves.
bool GameWindow::focusNextPrevChild(bool) { return false; }

// A close asked for by the window manager leaves the game as "Save / Exit"
// does, so that the save prompt and the sound setting are never skipped.
void GameWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (!closing_) SaveAndExit();
}

void GameWindow::SyncView() {
  controls_.board->Sync();
  controls_.preview->Sync();
  GameLabels& labels = screen_.game().labels;
  if (!labels.changed) return;
  labels.changed = false;
  controls_.score->setText(QString::fromStdString(labels.score));
  controls_.score->adjustSize();
  controls_.lines->setText(QString::fromStdString(labels.lines));
  controls_.level->setText(QString::fromStdString(labels.level));
}

} // namespace falbrik
