// Pausing and resuming, the about text, the command help and the game music.
#include "screens/game/about_text.h"
#include "screens/game/game_screen.h"
#include "screens/game/game_window.h"
#include "screens/game/music_mode.h"
#include "ui/command_help.h"

namespace falbrik {

namespace {

QString DisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return shown;
}

} // namespace

// Toggles play on whether GAMETIMER runs; the board hides while paused, the
// preview stays. The multiplier rests with the game: no line can be cleared
// while paused, so its marks would only repeat the one taken here, and its
// tick would be the only thing waking the program. Restarted on resume, it
// marks again a full second later, as a timer started then would.
void GameWindow::Pause() {
  const bool running = gameTimer_.isActive();
  if (running) {
    gameTimer_.stop();
    OnMultiplier();
    multiplier_.stop();
  } else {
    gameTimer_.start();
    multiplier_.start();
  }
  SquareGrid& board = screen_.game().boardSquares;
  for (int k = 0; k < board.size(); ++k) board.SetVisible(k, !running);
  screen_.game().cellIndex = board.size();
  SyncView();
}

void GameWindow::PauseGame() {
  if (closing_) return;
  Pause();
  if (MciMode(music_->Mode()) != kMciModePaused) {
    music_->PausePlayback();
    musicTimer_.stop();
  }
  controls_.pause->hide();
  controls_.about->hide();
  controls_.aboutText->show();
  controls_.resume->show();
  screen_.game().crlf = std::string(kCrLf);
  controls_.aboutText->setText(DisplayText(AboutText()));
}

void GameWindow::Resume() {
  if (closing_) return;
  Pause();
  controls_.about->show();
  controls_.pause->show();
  controls_.aboutText->hide();
  controls_.resume->hide();
  if (!screen_.vars().soundOff) TurnSoundOn();
}

void GameWindow::Commands() {
  if (closing_) return;
  const bool wasRunning = gameTimer_.isActive();
  multiplier_.stop();
  gameTimer_.stop();
  screen_.game().crlf = std::string(kCrLf);
  screen_.services().dialogs.ShowMessage(this, CommandHelpText(), kCommandHelpTitle);
  if (closing_) return;
  multiplier_.start();
  if (wasRunning) gameTimer_.start();
}

void GameWindow::TurnSoundOff() {
  if (closing_) return;
  if (MciMode(music_->Mode()) != kMciModePaused) {
    music_->PausePlayback();
    musicTimer_.stop();
  }
  controls_.soundOff->hide();
  controls_.soundOn->show();
  screen_.vars().soundOff = true;
}

void GameWindow::TurnSoundOn() {
  if (closing_) return;
  if (!Paused() && MciMode(music_->Mode()) != kMciModePlaying) {
    musicTimer_.start();
    music_->Seek(0);
    music_->Play();
  }
  controls_.soundOff->show();
  controls_.soundOn->hide();
  screen_.vars().soundOff = false;
}

// Every 35.4 s the music starts again from its beginning, played out or not.
// tmrPlay runs on while the save prompt is open (the closing steps stop it
// only after the answer), and so does the music.
void GameWindow::OnMusicTimer() {
  if (!musicTimer_.isActive() || screen_.vars().soundOff) return;
  music_->Seek(0);
  music_->Play();
}

} // namespace falbrik
