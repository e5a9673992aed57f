// The game's life on the screen: opening a new or a continued game, leaving
// with the save prompt, the end of a game and "New Game".
#include "screens/game/game_screen.h"
#include "screens/game/game_window.h"
#include "storage/app_folder.h"
#include "storage/checked_file.h"
#include "storage/saved_record.h"
#include "storage/settings.h"
#include "storage/tables_place.h"
#include "ui/setting_failure.h"

namespace falbrik {

namespace {

constexpr std::string_view kRecordNotKept = "its record was not kept with the saved game";

} // namespace

void GameScreen::StartNewGame() {
  window_->ShowSoundOff(false);
  GameSeed seed = services_.gameSeed();
  recording_.NewGame(seed.seed);
  seedNotDealt_ = seed.dealt ? std::string() : std::move(seed.why);
  // Where the keeper deals the seeds, one it did not deal always proves
  // nothing, even when it came without a word.
  if (!seed.dealt && seedNotDealt_.empty() && !services_.session.tables.keeper.empty())
    seedNotDealt_ = "the score keeper did not deal its seed";
  ReadScores();
  SyncView();
}

std::string GameScreen::WhyRecordProvesNothing() const {
  if (!recording_.recordWhole()) return std::string(kRecordNotKept);
  return seedNotDealt_;
}

// One box, whatever the reasons: the first of them is the one that counts.
void GameScreen::TellIfResultCannotEnter() {
  if (services_.session.tables.keeper.empty()) return;
  const std::string why = WhyRecordProvesNothing();
  if (why.empty()) return;
  const GamePhase before = phase_;
  SetPhase(GamePhase::HeldByBox);
  ShowMessage("This game's result cannot enter the high-score tables: " + why + ".");
  SetPhase(before);
}

// The steps the original program took by closing the new game's window and
// opening it again in resume mode: the sound setting written, the controls
// back in their design state, the saved game read over the new game; then
// the game paused, as a running one pauses.
void GameScreen::ContinueSavedGame() {
  PublicVars& vars = this->vars();
  SetPhase(GamePhase::HeldByBox);
  WriteSoundSettingOrTell();
  engine().OpenControls();
  window_->ShowTitle(QStringLiteral("Falbrik v%1.0").arg(vars.saveVersion));
  window_->ShowSoundOff(false);
  GameState saved = engine().BeginResume();
  MoveTraces savedTraces = engine().traces();
  SavedGameMarks savedMarks = marks_;
  const std::string& path = services_.session.files.savedGame;
  std::string bytes = ReadOwnFile(path).value_or(std::string());
  // The record goes on from the position as read, whatever the file holds:
  // a proof of the game checks it against the game that was saved.
  if (const FileResult loaded = LoadGameFromBytes(bytes, saved, savedTraces, savedMarks)) {
    engine().FinishLoad(std::move(saved), savedTraces);
    marks_ = savedMarks;
    recording_.Continued(std::move(bytes), RecordBeside(path));
  } else {
    ShowMessage(loaded.reason());
  }
  gameTimer_.setInterval(game().tickPeriod);
  ReadScores();
  SyncView();
  SetPhase(GamePhase::Running);
  PauseGame();
}

// Once for each window; a continued game is paused by then, so that its
// music waits for "Resume".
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
    marks_.scoresReadTo = *stoppedAt;
  window_->ShowTables(tables);
}

void GameScreen::ShowMessage(std::string_view text) {
  services_.dialogs.ShowMessage(window_.get(), text, kApplicationTitle);
}

void GameScreen::WriteSoundSettingOrTell() {
  PublicVars& vars = this->vars();
  if (const auto told = NotKeptMessage(
          "Your sound setting", WriteSoundSetting(services_.session.files.SettingsToWrite(), vars.soundOff), vars.told))
    ShowMessage(*told);
}

bool GameScreen::CloseScreen(CloseReason reason) {
  const GamePhase before = phase_;
  PublicVars& vars = this->vars();
  // Each step goes on whatever the one before it managed, except a failed
  // save: the player chose to keep this game, so it is not thrown away.
  if (reason == CloseReason::Leave) {
    SetPhase(GamePhase::AskingToSave);
    const std::string savedGame = services_.session.files.savedGame;
    if (services_.dialogs.AskYesNo(window_.get(), "Would you like to SAVE this game?", "Save Game?",
                                   DefaultButton::Yes)) {
      const std::string& path = services_.session.files.SavedGameToWrite();
      FileResult saved = SaveGame(path, game(), engine().traces(), marks_, vars.playerName);
      if (saved)
        saved =
            KeepRecordBeside(path, recording_.recordWhole() ? std::optional(recording_.RecordAsSaved()) : std::nullopt);
      if (!saved) {
        KeepGameAfterFailedSave(before, saved.reason());
        return false;
      }
    } else {
      DeleteSavedGame(savedGame);
    }
  }
  SetPhase(GamePhase::Closing);
  WriteSoundSettingOrTell();
  SetPhase(GamePhase::Closed);
  music_.reset();
  window_.Close();
  return true;
}

void GameScreen::KeepGameAfterFailedSave(GamePhase before, const std::string& reason) {
  // As it was before the prompt, then paused; a game paused already stays
  // so, its multiplier resting with it.
  SetPhase(before);
  if (before == GamePhase::Running) PauseGame();
  SetPhase(GamePhase::HeldByBox);
  ShowMessage("The game could not be saved.\r\n\r\n" + reason);
  SetPhase(GamePhase::Paused);
}

void GameScreen::SaveAndExit() {
  if (!Allowed(GameAction::Leave)) return;
  if (CloseScreen(CloseReason::Leave)) services_.endProgram();
}

void GameScreen::GameOver() {
  if (Allowed(GameAction::EndGame)) EndTheGame();
}

void GameScreen::EndTheGame() {
  recording_.End();
  // The closing steps, and any box of theirs, come while this window is the
  // one in front; it is gone before the results appear, so that nothing of
  // this screen can come forward over them or be left behind them.
  CloseScreen(CloseReason::GameOver);
  vars().savedGameExists = false;
  services_.showResults({game().score, game().linesCleared, game().level},
                        {recording_.record(), WhyRecordProvesNothing()});
}

void GameScreen::NewGame() {
  if (!Allowed(GameAction::AskToEnd)) return;
  const GamePhase before = phase_;
  SetPhase(GamePhase::AskingToEnd);
  if (services_.dialogs.AskYesNo(window_.get(), "Are you sure you want to END this game?", "End Game?",
                                 DefaultButton::No)) {
    EndTheGame();
    return;
  }
  // A running game runs on; a paused one stays paused.
  if (before == GamePhase::Running)
    ResumeSteps();
  else
    SetPhase(before);
}

} // namespace falbrik
