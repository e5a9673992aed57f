// The game's life on the screen: opening a new or a resumed game, leaving
// with the save prompt, the end of a game and "New Game".
#include "screens/game/game_screen.h"
#include "screens/game/game_window.h"
#include "storage/app_folder.h"
#include "storage/settings.h"

namespace falbrik {

void GameWindow::OpenGame() {
  PublicVars& vars = screen_.vars();
  controls_.soundOn->hide();
  if (vars.resumeFlag) {
    setWindowTitle(QStringLiteral("Falbrik v%1.0").arg(vars.saveVersion));
    gameTimer_.stop();
    multiplier_.stop();
    screen_.engine().BeginResume();
    if (LoadGame(PlayerSavedGamePath(vars.playerName), screen_.game(), *this)) screen_.engine().FinishLoad();
    gameTimer_.start();
    multiplier_.start();
  } else {
    screen_.engine().NewGame();
  }
  ReadScores();
  SyncView();
}

void GameWindow::OpenMusic() {
  music_->Open(SoundPath("Music2.wav"));
  if (screen_.vars().soundOff)
    TurnSoundOff();
  else
    TurnSoundOn();
}

void GameWindow::ReadScores() {
  ScoreTables tables = ScoreTables::GameDesign();
  ReadScoresForGame(AppPath(kScoreFileName), tables, screen_.vars().motd, screen_.game().scoreIndex);
  ShowTables(controls_, tables);
}

void GameWindow::ShowMessage(std::string_view text) {
  screen_.services().dialogs.ShowMessage(this, text, kApplicationTitle);
}

bool GameWindow::CloseScreen() {
  if (closing_) return true;
  closing_ = true;
  const bool wasRunning = gameTimer_.isActive();
  multiplier_.stop();
  gameTimer_.stop();
  const PublicVars& vars = screen_.vars();
  // Each step goes on whatever the one before it managed, except a failed
  // save: the player chose to keep this game, so it is not thrown away.
  if (!vars.resumeFlag) {
    const std::string savedGame = PlayerSavedGamePath(vars.playerName);
    if (screen_.services().dialogs.AskYesNo(this, "Would you like to SAVE this game?", "Save Game?",
                                            DefaultButton::Yes)) {
      if (const FileResult saved = SaveGame(savedGame, screen_.game(), vars.playerName); !saved) {
        KeepGameAfterFailedSave(wasRunning, saved.reason());
        return false;
      }
    } else {
      DeleteSavedGame(savedGame);
    }
  }
  WriteSoundSetting(PlayerSettingsPath(vars.playerName), vars.soundOff);
  musicTimer_.stop();
  hide();
  screen_.WindowClosed(*this);
  // The engine may still be on its way back through this window.
  deleteLater();
  return true;
}

void GameWindow::KeepGameAfterFailedSave(bool wasRunning, const std::string& reason) {
  closing_ = false;
  // As it was before the prompt, then paused; a game paused already stays
  // so, its multiplier resting with it.
  if (wasRunning) {
    gameTimer_.start();
    multiplier_.start();
    PauseGame();
  }
  ShowMessage("The game could not be saved.\r\n\r\n" + reason);
}

void GameWindow::SaveAndExit() {
  if (closing_) return;
  if (CloseScreen()) screen_.services().endProgram();
}

void GameWindow::GameOver() {
  if (closing_) return;
  PublicVars& vars = screen_.vars();
  screen_.game().gameEnded = true;
  screen_.services().showResults();
  vars.resumeFlag = true;
  CloseScreen();
  vars.resumeFlag = false;
  vars.savedGameExists = false;
}

void GameWindow::NewGame() {
  if (closing_) return;
  gameTimer_.stop();
  if (screen_.services().dialogs.AskYesNo(this, "Are you sure you want to END this game?", "End Game?",
                                          DefaultButton::No)) {
    GameOver();
    return;
  }
  if (closing_) return;
  // A running game shows its squares; a paused one stays paused.
  if (screen_.game().boardSquares.at(0).visible) Resume();
}

} // namespace falbrik
