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

void GameScreen::SetPhase(GamePhase phase) {
  phase_ = phase;
  const PhaseTimers timers = TimersIn(phase);
  // Starting a running timer would restart its count, so a timer that runs
  // on is left alone.
  const auto follow = [](QTimer& timer, TimerRule rule) {
    if (rule == TimerRule::Run && !timer.isActive()) timer.start();
    if (rule == TimerRule::Stop) timer.stop();
  };
  follow(gameTimer_, timers.gravity);
  const bool multiplierCounting = multiplier_.isActive();
  follow(multiplier_, timers.multiplier);
  // Where each of the multiplier's seconds began is part of the game's
  // record: a proof counts the ticks within one.
  if (!multiplierCounting && multiplier_.isActive()) recording_.MultiplierRestart();
  follow(musicTimer_, timers.music);
}

// The controls in their design state, the game's squares and labels with
// them, and the game's clock running.
void GameScreen::CreateWindow() {
  music_ = services_.makeSoundPlayer();
  engine().OpenControls();
  engine().TakeSquareChanges(); // a new window paints every square anyway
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
  window_.Open(engine().state(), std::move(actions));
  SyncView();
  gameTimer_.setInterval(kOpeningTickPeriod);
  SetPhase(GamePhase::Running);
}

void GameScreen::Open(GameStart start) {
  // One game at a time: the title screen, created again from the key screen
  // while a game runs, only brings that game forward.
  if (window_) {
    window_->raise();
    window_->activateWindow();
    return;
  }
  CreateWindow();
  // A continued game begins as a new one, as it always has: whatever the
  // saved game does not restore keeps the new game's value, and the
  // generator stands where the new game's first pieces left it.
  StartNewGame();
  if (start == GameStart::Continue) ContinueSavedGame();
  OpenMusic();
  window_->show();
  window_->activateWindow();
  TellIfResultCannotEnter();
}

void GameScreen::TakeFocus() {
  if (window_) window_->TakeFocusWhileActive();
}

void GameScreen::OnGameTimer() {
  if (!Allowed(GameAction::GravityTick)) return;
  AfterStep(recording_.Tick(), /*fromTick=*/true);
}

// Every tick, and a key that cleared rows, leave the focus in the game
// window; once for each step.
void GameScreen::AfterStep(const StepResult& step, bool fromTick) {
  if (fromTick || step.rowsCleared > 0) TakeFocus();
  if (step.tickPeriodSet) gameTimer_.setInterval(game().tickPeriod);
  if (step.end) {
    GameOver();
    return;
  }
  SyncView();
}

void GameScreen::OnMultiplier() {
  if (Allowed(GameAction::MultiplierMark)) recording_.MultiplierSecond();
}

void GameScreen::FormKeyDown(KeyPress key) {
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
  if (!Allowed(GameAction::MovePiece)) return;
  // Every key that gets here reaches the engine, a move or not.
  AfterStep(recording_.Apply(MoveForKey(key.code, vars().keys, game().piece)), /*fromTick=*/false);
}

void GameScreen::SyncView() {
  window_->SyncSquares(engine().TakeSquareChanges());
  window_->ShowCounters(game());
}

} // namespace falbrik
