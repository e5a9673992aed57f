#include "screens/results/scores.h"

#include "screens/results/check_score.h"
#include "storage/app_folder.h"
#include "storage/saved_game.h"
#include "storage/settings.h"

namespace falbrik {

namespace {

constexpr int kBlinkMilliseconds = 600;

std::string ScorePath() { return AppPath(kScoreFileName); }

void SetUpTimer(QTimer& timer, int milliseconds) {
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(milliseconds);
}

} // namespace

Scores::Scores(PublicVars& vars, SoundPlayerFactory makeSoundPlayer, ScoresCallbacks callbacks)
    : vars_(vars), makeSoundPlayer_(std::move(makeSoundPlayer)), callbacks_(std::move(callbacks)) {
  SetUpTimer(artificialload_, 1);
  SetUpTimer(tmrNewHighScore_, kBlinkMilliseconds);
  SetUpTimer(tmrNewHighLines_, kBlinkMilliseconds);
  connect(&artificialload_, &QTimer::timeout, this, &Scores::ArtificialLoadTick);
  connect(&tmrNewHighScore_, &QTimer::timeout, this, &Scores::NewHighScoreTick);
  connect(&tmrNewHighLines_, &QTimer::timeout, this, &Scores::NewHighLinesTick);
  CheckScore();
}

Scores::~Scores() = default;

void Scores::ReadScores() {
  ReadScoresForResults(ScorePath(), tables_, vars_.motd);
  ShowTables();
}

void Scores::WriteScores() { falbrik::WriteScores(ScorePath(), tables_, vars_.motd); }

void Scores::CheckScore() {
  WithScoreFileLocked(ScorePath(), [this] {
    ReadScores();
    if (EnterResult(tables_.scorearray, tables_.susers, vars_.playerName, vars_.score)) {
      blinkScore_ = false;
      NewHighScore();
      WriteScores();
    }
    if (EnterResult(tables_.linearray, tables_.lusers, vars_.playerName, vars_.linesCleared)) {
      blinkLines_ = false;
      NewHighLines();
      WriteScores();
    }
  });
  ShowTables();
}

void Scores::NewHighScore() { tmrNewHighScore_.start(); }
void Scores::NewHighLines() { tmrNewHighLines_.start(); }

void Scores::Show() {
  if (!window_) {
    window_ = std::make_unique<ScoresWindow>(ScoresWindowActions{[this] { PlayAgain(); }, [this] { Exit(); }});
    ShowTables();
    window_->ShowNewHighScore(newHighScoreVisible_);
    window_->ShowNewHighLines(newHighLinesVisible_);
  }
  if (window_->isVisible()) window_->raise();
  window_->show();
  window_->activateWindow();
  if (!firstShowDone_) artificialload_.start();
}

void Scores::ArtificialLoadTick() {
  if (!window_ || !window_->isVisible() || firstShowDone_) return;
  firstShowDone_ = true;
  artificialload_.stop();
  window_->ShowResult(QString::number(vars_.score), QString::number(vars_.linesCleared));
  ReadScores();
  CheckScore();
  if (!vars_.soundOff) PlayEndSound();
}

void Scores::PlayEndSound() {
  endsound_ = makeSoundPlayer_();
  endsound_->Open(SoundPath("Music3.wav"));
  endsound_->Play();
}

void Scores::NewHighScoreTick() {
  blinkScore_ = !blinkScore_;
  newHighScoreVisible_ = !blinkScore_;
  if (window_) window_->ShowNewHighScore(newHighScoreVisible_);
}

void Scores::NewHighLinesTick() {
  blinkLines_ = !blinkLines_;
  newHighLinesVisible_ = !blinkLines_;
  if (window_) window_->ShowNewHighLines(newHighLinesVisible_);
}

void Scores::PlayAgain() {
  tmrNewHighScore_.stop();
  tmrNewHighLines_.stop();
  newHighScoreVisible_ = newHighLinesVisible_ = false;
  if (window_) {
    window_->ShowNewHighScore(false);
    window_->ShowNewHighLines(false);
  }
  DeleteSavedGame(SavedGamePath());
  callbacks_.playAgain();
}

void Scores::Exit() {
  WriteSoundSetting(PlayerFilePath(vars_.playerName, ".fini"), vars_.soundOff);
  DeleteSavedGame(SavedGamePath());
  callbacks_.endProgram();
}

void Scores::ShowTables() {
  if (window_) window_->ShowTables(tables_);
}

std::string Scores::SavedGamePath() const { return PlayerFilePath(vars_.playerName, ".fsav"); }

} // namespace falbrik
