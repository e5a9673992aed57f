// The title window's load sequence and the administrator's message-of-the-day
// edit: the two steps that read and write the program's data.
#include "screens/title/title_screen.h"
#include "screens/title/title_window.h"
#include "screens/title/welcome_blink.h"
#include "storage/app_folder.h"
#include "storage/player_files.h"
#include "storage/player_name.h"
#include "storage/saved_game.h"
#include "storage/score_board.h"
#include "storage/settings.h"
#include "ui/first_paint.h"

namespace falbrik {

namespace {

constexpr std::string_view kMotdTitle = "Message of The Day:";
constexpr std::string_view kMotdPrompt = "Input Message of the Day (blank for none)";

} // namespace

bool TitleScreen::PlayerIsAdministrator() const {
  const AccountLookup& lookup = services_.account;
  return IsAdministrator(services_.vars.playerName, services_.adminNames, lookup ? lookup() : std::nullopt);
}

void TitleScreen::Load() {
  PublicVars& vars = services_.vars;
  vars.playerName = services_.session.playerName;
  // initID
  if (PlayerIsAdministrator()) window_->ShowAdministratorButtons(true);
  services_.readScores();
  // The player's own files before anything reads them.
  const FileResult tidied = TidyPlayerFiles(vars.playerName);
  ReadSettings(services_.session.files.settings, vars);
  vars.saveVersion = kSaveVersion;
  // The window is not on screen yet: the box stands alone.
  if (!vars.motd.empty()) services_.dialogs.ShowMessage(nullptr, vars.motd, kMotdTitle);
  if (!tidied)
    services_.dialogs.ShowMessage(nullptr, "Your settings and saved games cannot be kept.\r\n\r\n" + tidied.reason(),
                                  kApplicationTitle);
  // A folder the player named and mistyped would otherwise go unnoticed
  // until the first result could not be entered.
  if (const std::string problem = DataFolderProblem(services_.session.tablesFolder); !problem.empty()) {
    const std::string text = "The high-score tables cannot be read or kept.\r\n\r\n" + problem;
    if (vars.told.First(text)) services_.dialogs.ShowMessage(nullptr, text, kApplicationTitle);
  }
  EnterKeptResult();
  window_->ShowWelcome(QStringLiteral("Welcome, ") + QString::fromStdString(vars.playerName));
  if (services_.askForGameSeed) services_.askForGameSeed();
  // The title music plays whatever the sound setting says. Starting the
  // sound output is the dearest step of the start-up, so it waits until the
  // window has appeared.
  AfterFirstPaint(*window_.get(), [this] {
    music_ = services_.makeSoundPlayer();
    music_->Open(SoundPath("Music1.wav"));
    music_->Play();
  });
  services_.titleVars.blinkCount = kBlinkStart;
  ScheduleBlink();
  introTimer_.start();
  vars.savedGameExists = HasSavedGame(services_.session.files.savedGame);
  window_->ShowStartCaption(QString::fromLatin1(vars.savedGameExists ? kContinueGame : kStartNewGame));
}

void TitleScreen::EnterKeptResult() {
  keptResult_.EnterKept(services_.vars.playerName, [this](const std::string& told) {
    if (told.empty()) return;
    // Entered at once, it is told before the window appears, as the
    // message of the day is; coming later, over the window if it is open.
    QWidget* owner = window_ && window_->isVisible() ? window_.get() : nullptr;
    services_.dialogs.ShowMessage(owner, told, kApplicationTitle);
  });
}

// ID: the tables read, the boxes ask, and the answer is written by the
// tables' one owner, which reads them again under their lock, so that no
// box ever waits while the lock is held and a result entered meanwhile is
// kept. The message changes only once it is written.
void TitleScreen::SetMotd() {
  if (!PlayerIsAdministrator()) return;
  PublicVars& vars = services_.vars;
  const TablesPlace place = tables_.Place();
  ScoreTables tables = ScoreTables::ResultsDesign();
  ScoreBoard(place.scorePath, place.access).Read(tables, vars.motd);
  services_.dialogs.ShowMessage(window_.get(), vars.motd, kApplicationTitle);
  const std::string answer = services_.dialogs.AskText(
      window_.get(), {std::string(kMotdPrompt), std::string(kMotdTitle), vars.motd, /*leftTwips=*/0});
  tables_.SetMotd(vars.playerName, answer, [this, answer](const FileResult& written) {
    if (written) {
      services_.vars.motd = answer;
      return;
    }
    services_.dialogs.ShowMessage(
        window_.get(), "The message of the day could not be written.\r\n\r\n" + written.reason(), kApplicationTitle);
  });
}

} // namespace falbrik
