#include "screens/game/game_screen.h"

#include "screens/game/game_window.h"
#include "state/key_bindings.h"
#include "ui/precise_timer.h"

namespace falbrik {

namespace {

constexpr std::chrono::milliseconds kMusicPeriod{35400}; // tmrPlay

} // namespace

GameScreen::GameScreen(GameScreenServices services) : services_(std::move(services)) {
  // Children by name, so that tests find them.
  for (QTimer* timer : {&gameTimer_, &multiplier_, &musicTimer_}) timer->setParent(this);
  SetUpPreciseTimer(gameTimer_, kOpeningTickPeriod, "GAMETIMER");
  SetUpPreciseTimer(multiplier_, kMultiplierPeriod, "multiplier");
  SetUpPreciseTimer(musicTimer_, kMusicPeriod, "tmrPlay");
  connect(&gameTimer_, &QTimer::timeout, this, &GameScreen::OnGameTimer);
  connect(&multiplier_, &QTimer::timeout, this, &GameScreen::OnMultiplier);
  connect(&musicTimer_, &QTimer::timeout, this, &GameScreen::OnMusicTimer);
}

GameScreen::~GameScreen() = default;

// The controls in their design state, the game's squares and labels with
// them, and all three timers running.
GameWindow& GameScreen::CreateWindow() {
  music_ = services_.makeSoundPlayer();
  engine().OpenControls();
  GameActions actions{
      .newGame = [this] { NewGame(); },
      .pause = [this] { PauseGame(); },
      .resume = [this] { Resume(); },
      .commands = [this] { Commands(); },
      .soundOff = [this] { TurnSoundOff(); },
      .soundOn = [this] { TurnSoundOn(); },
      .saveAndExit = [this] { SaveAndExit(); },
      .closeAsked = [this] { CloseAsked(); },
      .keyDown = [this](KeyPress key) { FormKeyDown(key); },
  };
  GameWindow& window = window_.Open(engine().state(), std::move(actions));
  SyncView();
  gameTimer_.setInterval(kOpeningTickPeriod);
  gameTimer_.start();
  multiplier_.start();
  musicTimer_.start();
  phase_ = GamePhase::Running;
  return window;
}

void GameScreen::Open() {
  // One game at a time: the title screen, created again from the key screen
  // while a game runs, only brings that game forward.
  if (window_) {
    window_->raise();
    window_->activateWindow();
    return;
  }
  GameWindow* window = &CreateWindow();
  OpenGame();
  const PublicVars& vars = this->vars();
  if (!vars.resumeFlag && vars.savedGameExists) window = &ContinueSavedGame();
  // The first opening ends on the reopened window.
  OpenMusic();
  window->show();
  window->activateWindow();
}

// Closes the new game's window and opens the saved game in a new one,
// paused with the about text.
GameWindow& GameScreen::ContinueSavedGame() {
  PublicVars& vars = this->vars();
  vars.resumeFlag = true;
  CloseScreen(CloseReason::ReopenSaved);
  GameWindow& second = CreateWindow();
  OpenGame();
  OpenMusic();
  vars.resumeFlag = false;
  PauseGame();
  return second;
}

void GameScreen::TakeFocus() {
  if (window_) window_->TakeFocusWhileActive();
}

void GameScreen::OnGameTimer() {
  if (!Playing()) return;
  AfterStep(engine().GameTick(), /*fromTick=*/true);
}

// Every tick, and a key that cleared rows, leave the focus in the game
// window; once for each step.
void GameScreen::AfterStep(const StepResult& step, bool fromTick) {
  if (fromTick || step.rowsCleared > 0) TakeFocus();
  if (step.tickPeriodSet) gameTimer_.setInterval(game().tickPeriod);
  if (step.gameOver) {
    GameOver();
    return;
  }
  SyncView();
}

void GameScreen::OnMultiplier() {
  if (Playing()) engine().MultiplierTick();
}

void GameScreen::FormKeyDown(KeyPress key) {
  if (!Playing()) return;
  if (IsCtrlX(key)) {
    SaveAndExit();
    return;
  }
  if (IsPauseKey(key.code)) {
    if (phase_ == GamePhase::Running)
      PauseGame();
    else
      Resume();
  }
  if (!gameTimer_.isActive()) return;
  AfterStep(engine().HandleGameKey(key.code, vars().keys), /*fromTick=*/false);
}

void GameScreen::SyncView() {
  window_->SyncSquares();
  if (!engine().TakeLabelChanges()) return;
  const GameLabels& labels = game().labels;
  window_->ShowCounters(labels.score, labels.lines, labels.level);
}

} // namespace falbrik
