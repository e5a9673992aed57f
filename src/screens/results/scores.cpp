/*
 * Enters a finished game's score and line count in the tables, then shows them with blinking
 * notices and an end sound. The constructor runs CheckScore before there is a window, so the
 * tables, notice states and failure text wait in members until Show builds one. The first timer
 * tick with the window visible fills in the result line and runs ReadScores and CheckScore again.
 * PlayAgain and Exit finish the screen's own work before they hand over to the callbacks.
 */
#include "screens/results/scores.h"

#include "screens/results/check_score.h"

#include <chrono>
#include <iostream>

#include "storage/app_folder.h"
#include "storage/record_writer.h"
#include "storage/saved_game.h"
#include "storage/settings.h"

namespace falbrik {

namespace {

constexpr std::chrono::milliseconds kNewHighBlinkInterval{600};
constexpr std::chrono::milliseconds kArtificialLoadInterval{1};

std::string ScorePath() { return AppPath(kScoreFileName); }

// Qt's default coarse timers may be off by about 5 percent, some 30 ms on a 600 ms blink; precise
// ones keep to the millisecond where the system can.
void SetUpTimer(QTimer& timer, int milliseconds) {
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(milliseconds);
}

} // namespace

Scores::Scores(PublicVars& vars, const GameState& game, SoundPlayerFactory makeSoundPlayer, ScoresCallbacks callbacks)
    : vars_(vars), game_(game), makeSoundPlayer_(std::move(makeSoundPlayer)), callbacks_(std::move(callbacks)) {
  SetUpTimer(artificialload_, kArtificialLoadInterval.count());
  SetUpTimer(tmrNewHighScore_, kNewHighBlinkInterval.count());
  SetUpTimer(tmrNewHighLines_, kNewHighBlinkInterval.count());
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

FileResult Scores::WriteScores() { return falbrik::WriteScores(ScorePath(), tables_, vars_.motd); }

void Scores::CheckScore() {
  FileResult entered = FileResult::Done();
  // The lambda's result comes out through `entered`. If the lock fails, the reason is taken from
  // `locked` instead.
  const FileResult locked = WithScoreFileLocked(ScorePath(), [&] { entered = EnterResults(); });
  ShowTables();
  resultFailure_ = !locked ? locked.reason() : entered.reason();
  if (!resultFailure_.empty())
    std::cerr << "falbrik: the result could not be entered in the tables: " << resultFailure_ << '\n';
}

// The body of CheckScore, under the lock. The tables hold names as the file
// stores them, so the player's name is compared in that form: otherwise a
// name that the file changes would never find its own entry.
FileResult Scores::EnterResults() {
  // Reading again under the lock bases the entry on the file's current contents; writing back
  // older tables would drop what another copy has added.
  ReadScores();
  const std::string storedName = RecordText(vars_.playerName);
  // Enters one table and writes the file; a failed write takes the entry out.
  const auto enter = [&](TableColumn& numbers, TableColumn& names, std::int32_t result, bool& entered) {
    // EnterResult changes both columns in place, so copies are taken first to undo the entry when
    // the write fails.
    const TableColumn oldNumbers = numbers;
    const TableColumn oldNames = names;
    entered = EnterResult(numbers, names, storedName, result);
    if (!entered) return FileResult::Done();
    FileResult written = WriteScores();
    if (!written) {
      numbers = oldNumbers;
      names = oldNames;
      entered = false;
    }
    return written;
  };
  bool entered = false;
  // Score goes first, and a failed write returns before the lines are tried. If the lines write
  // fails instead, the score entry is already in the file and its notice keeps blinking.
  if (FileResult written = enter(tables_.scorearray, tables_.susers, game_.score, entered); !written) return written;
  if (entered) {
    // Starting from false fixes the phase of the blink: the tick at 600 ms turns it true and hides
    // the notice, the one at 1200 ms shows it, the one at 1800 ms hides it again.
    blinkScore_ = false;
    NewHighScore();
  }
  if (FileResult written = enter(tables_.linearray, tables_.lusers, game_.linesCleared, entered); !written)
    return written;
  if (entered) {
    blinkLines_ = false;
    NewHighLines();
  }
  return FileResult::Done();
}

void Scores::NewHighScore() { tmrNewHighScore_.start(); }
void Scores::NewHighLines() { tmrNewHighLines_.start(); }

void Scores::Show() {
  if (!window_) {
    window_ = std::make_unique<ScoresWindow>(ScoresWindowActions{[this] { PlayAgain(); }, [this] { Exit(); }});
    // Earlier calls of ShowTables did nothing for lack of a window, so the new one is filled from
    // the members here.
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
  // Returning without stopping the timer lets it try again a millisecond later while the window is
  // not yet visible.
  if (!window_ || !window_->isVisible() || firstShowDone_) return;
  // Set, and the timer stopped, before the longer steps: a message box runs the event loop, and a
  // further tick would otherwise repeat them.
  firstShowDone_ = true;
  artificialload_.stop();
  window_->ShowResult(QString::number(game_.score), QString::number(game_.linesCleared));
  ReadScores();
  CheckScore();
  if (!vars_.soundOff) PlayEndSound();
  if (!resultFailure_.empty() && callbacks_.tellPlayer)
    callbacks_.tellPlayer("Your result could not be entered in the high-score tables.\r\n\r\n" +
                          resultFailure_);
}

void Scores::PlayEndSound() {
  // Held in a member so that the player outlives this function while the sound runs.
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
  // Comes last because the callback closes this screen; no member may be used after it.
  callbacks_.playAgain();
}

void Scores::Exit() {
  // The setting and the saved game must be dealt with first, since endProgram ends the program at
  // once.
  WriteSoundSetting(PlayerSettingsPath(vars_.playerName), vars_.soundOff);
  DeleteSavedGame(SavedGamePath());
  callbacks_.endProgram();
}

void Scores::ShowTables() {
  if (window_) window_->ShowTables(tables_);
}

std::string Scores::SavedGamePath() const { return PlayerSavedGamePath(vars_.playerName); }

} // namespace falbrik
