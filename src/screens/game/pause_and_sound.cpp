// Pausing and resuming, the about text, the command help and the game music.
#include "screens/game/about_text.h"
#include "screens/game/game_screen.h"
#include "screens/game/game_window.h"
#include "screens/game/music_mode.h"
#include "ui/command_help.h"
#include "ui/display_text.h"

namespace falbrik {

// The board hides while paused, the preview stays. The multiplier rests
// with the game: no line can be cleared while paused, so its marks would
// only repeat the one taken here, and its tick would be the only thing
// waking the program. Restarted on resume, it marks again a full second
// later, as a timer started then would.
void GameScreen::PauseGame() {
  if (!Allowed(GameAction::Pause)) return;
  recording_.MultiplierSecond();
  SetPhase(GamePhase::Paused);
  engine().ShowBoard(false);
  marks_.boardWalked = true;
  SyncView();
  if (MciMode(music_->Mode()) != kMciModePaused) {
    music_->PausePlayback();
    musicTimer_.stop();
  }
  marks_.textBuilt = true;
  window_->ShowPaused(true, DisplayText(AboutText()));
}

void GameScreen::Resume() {
  if (Allowed(GameAction::Resume)) ResumeSteps();
}

// A multiplier count still running (the game only held while "New Game"
// asked) runs on: starting it again would stretch the second in which four
// lines earn the bonus.
void GameScreen::ResumeSteps() {
  SetPhase(GamePhase::Running);
  engine().ShowBoard(true);
  marks_.boardWalked = true;
  SyncView();
  window_->ShowPaused(false);
  if (!vars().soundOff) TurnSoundOn();
}

void GameScreen::Commands() {
  if (!Allowed(GameAction::Commands)) return;
  const GamePhase before = phase_;
  SetPhase(GamePhase::HeldByBox);
  marks_.textBuilt = true;
  services_.dialogs.ShowMessage(window_.get(), CommandHelpText(), kCommandHelpTitle);
  // A paused game stays at rest, its multiplier with it.
  SetPhase(before);
}

void GameScreen::TurnSoundOff() {
  if (!Allowed(GameAction::Sound)) return;
  if (MciMode(music_->Mode()) != kMciModePaused) {
    music_->PausePlayback();
    musicTimer_.stop();
  }
  window_->ShowSoundOff(true);
  vars().soundOff = true;
}

void GameScreen::TurnSoundOn() {
  if (!Allowed(GameAction::Sound)) return;
  if (phase_ != GamePhase::Paused && MciMode(music_->Mode()) != kMciModePlaying) {
    musicTimer_.start();
    music_->Seek(0);
    music_->Play();
  }
  window_->ShowSoundOff(false);
  vars().soundOff = false;
}

// Every 35.4 s the music starts again from its beginning, played out or not.
// tmrPlay runs on while a box is open over the running game, the save
// prompt included (the closing steps stop it only after the answer), and so
// does the music. It runs only while the music is to play, as the sound
// steps and the phase leave it: a call while it stands does nothing.
void GameScreen::OnMusicTimer() {
  if (!Allowed(GameAction::MusicRestart) || !musicTimer_.isActive() || vars().soundOff) return;
  music_->Seek(0);
  music_->Play();
}

} // namespace falbrik
