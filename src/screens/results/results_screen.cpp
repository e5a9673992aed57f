#include "screens/results/results_screen.h"

#include "storage/app_folder.h"
#include "storage/saved_game.h"
#include "storage/settings.h"
#include "ui/precise_timer.h"
#include "ui/setting_failure.h"

namespace falbrik {

namespace {

constexpr std::chrono::milliseconds kNewHighBlinkInterval{600};
constexpr std::chrono::milliseconds kArtificialLoadInterval{1};

} // namespace

ResultsScreen::ResultsScreen(ResultsScreenServices services) : services_(std::move(services)) {
  SetUpPreciseTimer(artificialload_, kArtificialLoadInterval, "artificialload");
  SetUpPreciseTimer(tmrNewHighScore_, kNewHighBlinkInterval, "tmrNewHighScore");
  SetUpPreciseTimer(tmrNewHighLines_, kNewHighBlinkInterval, "tmrNewHighLines");
  connect(&artificialload_, &QTimer::timeout, this, &ResultsScreen::ArtificialLoadTick);
  connect(&tmrNewHighScore_, &QTimer::timeout, this, &ResultsScreen::NewHighScoreTick);
  connect(&tmrNewHighLines_, &QTimer::timeout, this, &ResultsScreen::NewHighLinesTick);
}

// The program may end another way than by this screen's "Exit" (the title
// screen's, the game screen's "Save / Exit") while a result is still on
// its way: it is kept all the same; there is no window left to say more.
ResultsScreen::~ResultsScreen() { static_cast<void>(resultEntry_.KeepWaiting()); }

// The screen's creation: everything as designed.
void ResultsScreen::Load() {
  loaded_ = true;
  tables_ = ScoreTables::ResultsDesign();
  resultFailure_.clear();
  blinkScore_ = blinkLines_ = false;
  newHighScoreVisible_ = newHighLinesVisible_ = false;
  firstShowDone_ = false;
}

void ResultsScreen::LoadIfClosed() {
  if (!loaded_) Load();
}

// The end sound and the timers go with the screen.
void ResultsScreen::CloseScreen() {
  loaded_ = false;
  artificialload_.stop();
  tmrNewHighScore_.stop();
  tmrNewHighLines_.stop();
  endsound_.reset();
  window_.Close();
}

void ResultsScreen::ReadScores() {
  LoadIfClosed();
  ReadTables();
}

// The machine's tables that are not the keeper's own are shown as empty
// tables, their message of the day unread. Tables that this program may
// only read are shown, and the player hears once a run why no result can
// enter them.
void ResultsScreen::ReadTables() {
  const TablesPlace place = tablesClient_.Place();
  FileResult writing = FileResult::Done();
  const FileResult read = ReadTablesForResults(place.scorePath, tables_, services_.vars.motd, place.access, &writing);
  if (const std::string text = "Results cannot be entered in the high-score tables.\r\n\r\n" + writing.reason();
      !writing && services_.vars.told.First(text) && services_.tellPlayer)
    services_.tellPlayer(window_.get(), text);
  if (!read) {
    tables_ = ScoreTables::ResultsDesign();
    services_.vars.motd.clear();
    if (!untrustedTablesTold_ && services_.tellPlayer)
      services_.tellPlayer(window_.get(), "The high-score tables are shown empty: " + read.reason() +
                                              "\r\n\r\nResults are still entered by the score keeper.");
    untrustedTablesTold_ = true;
  }
  ShowTables();
}

void ResultsScreen::CheckScore(const GameResult& result, GameProof proof) {
  result_ = result;
  proof_ = std::move(proof);
  LoadIfClosed();
  EnterResult(/*told=*/false);
}

void ResultsScreen::EnterResult(bool told) {
  // The result as it is now: "Play Again" may start the next game while
  // this one still waits for the tables.
  resultEntry_.Enter(services_.vars.playerName, {result_.score, result_.lines}, proof_, {tables_, services_.vars.motd},
                     [this, told](const TablesClient::Entry& entry, const std::string& toldText) {
                       ResultChecked(entry);
                       if (!told) return;
                       if (entry.result)
                         EnterKeptResult();
                       else
                         Tell(toldText);
                     });
}

void ResultsScreen::ResultChecked(const TablesClient::Entry& entry) {
  if (entry.tables) {
    tables_ = entry.tables->tables;
    services_.vars.motd = entry.tables->motd;
  } else {
    ReadTables();
  }
  BlinkEntered(entry.entered);
  ShowTables();
  resultFailure_ = entry.result.reason();
}

// Now that a result has entered, the tables take results again: the one
// kept from an earlier game follows it.
void ResultsScreen::EnterKeptResult() {
  resultEntry_.EnterKept(services_.vars.playerName, [this](const std::string& told) {
    if (told.empty()) return;
    ReadTables();
    Tell(told);
  });
}

void ResultsScreen::Tell(std::string text) {
  if (text.empty()) return;
  toTell_.push_back(std::move(text));
  TellWaiting();
}

void ResultsScreen::TellWaiting() {
  // A box turns the event loop while it is open, and a result coming back
  // meanwhile adds its words behind it rather than a box over it.
  if (!mayTell_ || telling_) return;
  telling_ = true;
  while (!toTell_.empty()) {
    const std::string text = std::move(toTell_.front());
    toTell_.erase(toTell_.begin());
    if (services_.tellPlayer) services_.tellPlayer(window_.get(), text);
  }
  telling_ = false;
}

void ResultsScreen::BlinkEntered(const EnteredTables& entered) {
  if (entered.score) {
    blinkScore_ = false;
    NewHighScore();
  }
  if (entered.lines) {
    blinkLines_ = false;
    NewHighLines();
  }
}

void ResultsScreen::NewHighScore() { tmrNewHighScore_.start(); }
void ResultsScreen::NewHighLines() { tmrNewHighLines_.start(); }

void ResultsScreen::ShowAtGameOver(const GameResult& result, GameProof proof) {
  if (!loaded_) CheckScore(result, proof);
  result_ = result;
  proof_ = std::move(proof);
  if (!window_) {
    window_.Open(ResultsActions{
        .playAgain = [this] { PlayAgain(); },
        .exit = [this] { Exit(); },
        .keyDown = [this](KeyPress key, ResultsButton focused) { return KeyDown(key, focused); },
        .closeAsked = [this] { CloseAsked(); },
        .nameClicked = [this](TableName name) { Watch(name); },
    });
    ShowTables();
    window_->ShowNewHighScore(newHighScoreVisible_);
    window_->ShowNewHighLines(newHighLinesVisible_);
  }
  if (window_->isVisible()) window_->raise();
  window_->show();
  window_->activateWindow();
  if (!firstShowDone_) artificialload_.start();
}

void ResultsScreen::ArtificialLoadTick() {
  if (!window_ || !window_->isVisible() || firstShowDone_) return;
  firstShowDone_ = true;
  artificialload_.stop();
  window_->ShowResult(QString::number(result_.score), QString::number(result_.lines));
  ReadTables();
  // What became of the result is told once the end sound plays, and no
  // sooner than the lock's wait, if any, has ended.
  mayTell_ = false;
  EnterResult(/*told=*/true);
  if (!services_.vars.soundOff) PlayEndSound();
  mayTell_ = true;
  TellWaiting();
}

void ResultsScreen::PlayEndSound() {
  endsound_ = services_.makeSoundPlayer();
  endsound_->Open(SoundPath("Music3.wav"));
  endsound_->Play();
}

void ResultsScreen::NewHighScoreTick() {
  blinkScore_ = !blinkScore_;
  newHighScoreVisible_ = !blinkScore_;
  if (window_) window_->ShowNewHighScore(newHighScoreVisible_);
}

void ResultsScreen::NewHighLinesTick() {
  blinkLines_ = !blinkLines_;
  newHighLinesVisible_ = !blinkLines_;
  if (window_) window_->ShowNewHighLines(newHighLinesVisible_);
}

void ResultsScreen::PlayAgain() {
  tmrNewHighScore_.stop();
  tmrNewHighLines_.stop();
  newHighScoreVisible_ = newHighLinesVisible_ = false;
  if (window_) {
    window_->ShowNewHighScore(false);
    window_->ShowNewHighLines(false);
  }
  DeleteSavedGame(SavedGamePath());
  CloseScreen();
  services_.playAgain();
}

bool ResultsScreen::KeyDown(KeyPress key, ResultsButton focused) {
  if (IsCtrlX(key)) {
    Exit();
    return true;
  }
  if (key.code == kKeyEnter && focused == ResultsButton::None && window_)
    if (const std::optional<TableName> name = window_->FocusedName()) {
      Watch(*name);
      return true;
    }
  if (key.code == kKeyEnter) {
    // As on the original platform, a push button that has the focus takes
    // Enter for itself; otherwise the default button does.
    if (focused == ResultsButton::Exit)
      Exit();
    else
      PlayAgain();
    return true;
  }
  return false;
}

void ResultsScreen::Watch(TableName name) {
  const RankedTable& table = name.table == KeptTable::Score ? tables_.score : tables_.lines;
  if (!IsPlayedEntry(table.at(name.row)) || !services_.watch) return;
  services_.watch(name.table, table.at(name.row).name, window_.get());
}

void ResultsScreen::Exit() {
  const PublicVars& vars = services_.vars;
  if (const std::string told = resultEntry_.KeepWaiting(); !told.empty() && services_.tellPlayer)
    services_.tellPlayer(window_.get(), told);
  if (const auto told = NotKeptMessage("Your sound setting",
                                       WriteSoundSetting(services_.session.files.SettingsToWrite(), vars.soundOff),
                                       services_.vars.told);
      told && services_.tellPlayer)
    services_.tellPlayer(window_.get(), *told);
  DeleteSavedGame(SavedGamePath());
  services_.endProgram();
}

void ResultsScreen::ShowTables() {
  if (window_) window_->ShowTables(tables_);
}

std::string ResultsScreen::SavedGamePath() const { return services_.session.files.savedGame; }

} // namespace falbrik
