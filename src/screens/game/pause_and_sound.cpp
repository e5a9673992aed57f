// Pausing and resuming, the about text, the command help and the game music.
#include "screens/game/about_text.h"
#include "screens/game/game_screen.h"
#include "screens/game/game_window.h"
#include "screens/game/music_mode.h"
#include "ui/command_help.h"
#include "ui/display_text.h"

namespace falbrik {

// Toggles play on whether GAMETIMER runs; the board hides while paused, the
// preview stays. The multiplier rests with the game: no line can be cleared
// while paused, so its marks would only repeat the one taken here, and its
// tick would be the only thing waking the program. Restarted on resume, it
// marks again a full second later, as a timer started then would. A count
// still running (the game only held while a box asked) runs on: starting it
// again would stretch the second in which four lines earn the bonus.
void GameScreen::Pause() {
  const bool running = gameTimer_.isActive();
  if (running) {
    gameTimer_.stop();
    OnMultiplier();
    multiplier_.stop();
  } else {
    gameTimer_.start();
    if (!multiplier_.isActive()) multiplier_.start();
  }
  phase_ = running ? GamePhase::Paused : GamePhase::Running;
  engine().ShowBoard(!running);
  SyncView();
}

void GameScreen::PauseGame() {
  if (!Playing()) return;
  Pause();
  if (MciMode(music_->Mode()) != kMciModePaused) {
    music_->PausePlayback();
    musicTimer_.stop();
  }
  engine().NoteTextBuilt();
  window_->ShowPaused(true, DisplayText(AboutText()));
}

void GameScreen::Resume() {
  if (!Playing()) return;
  Pause();
  window_->ShowPaused(false);
  if (!vars().soundOff) TurnSoundOn();
}

void GameScreen::Commands() {
  if (!Playing()) return;
  const bool wasRunning = gameTimer_.isActive();
  multiplier_.stop();
  gameTimer_.stop();
  engine().NoteTextBuilt();
  services_.dialogs.ShowMessage(window_.get(), CommandHelpText(), kCommandHelpTitle);
  if (!Playing()) return;
  // A paused game stays at rest, its multiplier with it.
  if (!wasRunning) return;
  multiplier_.start();
  gameTimer_.start();
}

void GameScreen::TurnSoundOff() {
  if (!Playing()) return;
  if (MciMode(music_->Mode()) != kMciModePaused) {
    music_->PausePlayback();
    musicTimer_.stop();
  }
  window_->ShowSoundOff(true);
  vars().soundOff = true;
}

void GameScreen::TurnSoundOn() {
  if (!Playing()) return;
  if (phase_ != GamePhase::Paused && MciMode(music_->Mode()) != kMciModePlaying) {
    musicTimer_.start();
    music_->Seek(0);
    music_->Play();
  }
  window_->ShowSoundOff(false);
  vars().soundOff = false;
}

// Every 35.4 s the music starts again from its beginning, played out or not.
// tmrPlay runs on while the save prompt is open (the closing steps stop it
// only after the answer), and so does the music.
void GameScreen::OnMusicTimer() {
  if (!musicTimer_.isActive() || vars().soundOff || !music_) return;
  music_->Seek(0);
  music_->Play();
}

} // namespace falbrik
