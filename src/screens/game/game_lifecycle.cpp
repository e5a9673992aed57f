// The game's life on the screen: opening a new or a resumed game, leaving
// with the save prompt, the end of a game and "New Game".
#include "screens/game/game_screen.h"
#include "screens/game/game_window.h"
#include "storage/app_folder.h"
#include "storage/settings.h"
#include "storage/tables_place.h"
#include "ui/setting_failure.h"

namespace falbrik {

void GameScreen::OpenGame() {
  PublicVars& vars = this->vars();
  window_->ShowSoundOff(false);
  if (vars.resumeFlag) {
    window_->ShowTitle(QStringLiteral("Falbrik v%1.0").arg(vars.saveVersion));
    gameTimer_.stop();
    multiplier_.stop();
    GameState saved = engine().BeginResume();
    if (const FileResult loaded = LoadGame(services_.session.files.savedGame, saved))
      engine().FinishLoad(std::move(saved));
    else
      ShowMessage(loaded.reason());
    gameTimer_.setInterval(game().tickPeriod);
    gameTimer_.start();
    multiplier_.start();
  } else {
    engine().NewGame();
  }
  ReadScores();
  SyncView();
}

void GameScreen::OpenMusic() {
  music_->Open(SoundPath("Music2.wav"));
  if (vars().soundOff)
    TurnSoundOff();
  else
    TurnSoundOn();
}

void GameScreen::ReadScores() {
  ScoreTables tables = ScoreTables::GameDesign();
  const TablesPlace place = services_.session.tables;
  if (const auto stoppedAt = ReadScoresForGame(place.scorePath, tables, vars().motd, place.access))
    engine().NoteScoresRead(*stoppedAt);
  window_->ShowTables(tables);
}

void GameScreen::ShowMessage(std::string_view text) {
  services_.dialogs.ShowMessage(window_.get(), text, kApplicationTitle);
}

bool GameScreen::CloseScreen(CloseReason reason) {
  if (!Playing()) return true;
  const GamePhase before = phase_;
  multiplier_.stop();
  gameTimer_.stop();
  PublicVars& vars = this->vars();
  // Each step goes on whatever the one before it managed, except a failed
  // save: the player chose to keep this game, so it is not thrown away.
  if (reason == CloseReason::Leave) {
    phase_ = GamePhase::AskingToSave;
    const std::string savedGame = services_.session.files.savedGame;
    if (services_.dialogs.AskYesNo(window_.get(), "Would you like to SAVE this game?", "Save Game?",
                                   DefaultButton::Yes)) {
      if (const FileResult saved = SaveGame(savedGame, game(), vars.playerName); !saved) {
        KeepGameAfterFailedSave(before, saved.reason());
        return false;
      }
    } else {
      DeleteSavedGame(savedGame);
    }
  }
  phase_ = GamePhase::Closing;
  if (const auto told = NotKeptMessage("Your sound setting",
                                       WriteSoundSetting(services_.session.files.settings, vars.soundOff), vars.told))
    ShowMessage(*told);
  musicTimer_.stop();
  music_.reset();
  window_.Close();
  phase_ = GamePhase::Closed;
  return true;
}

void GameScreen::KeepGameAfterFailedSave(GamePhase before, const std::string& reason) {
  phase_ = before;
  // As it was before the prompt, then paused; a game paused already stays
  // so, its multiplier resting with it.
  if (before == GamePhase::Running) {
    gameTimer_.start();
    multiplier_.start();
    PauseGame();
  }
  ShowMessage("The game could not be saved.\r\n\r\n" + reason);
}

void GameScreen::SaveAndExit() {
  if (!Playing()) return;
  if (CloseScreen(CloseReason::Leave)) services_.endProgram();
}

void GameScreen::GameOver() {
  if (!Playing()) return;
  engine().EndGame();
  // The closing steps, and any box of theirs, come while this window is the
  // one in front; it is gone before the results appear, so that nothing of
  // this screen can come forward over them or be left behind them.
  CloseScreen(CloseReason::GameOver);
  vars().savedGameExists = false;
  services_.showResults();
}

void GameScreen::NewGame() {
  if (!Playing()) return;
  gameTimer_.stop();
  if (services_.dialogs.AskYesNo(window_.get(), "Are you sure you want to END this game?", "End Game?",
                                 DefaultButton::No)) {
    GameOver();
    return;
  }
  if (!Playing()) return;
  // A running game runs on; a paused one stays paused.
  if (phase_ == GamePhase::Running) Resume();
}

} // namespace falbrik
