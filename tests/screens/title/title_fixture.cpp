/*
 * Sets up a title screen that runs without the rest of the program: its home folder, player
 * variables, sound and dialogs belong to the fixture, and the hand-overs to other screens only
 * append a word to events_. Tests set files and variables first, then call ShowTitle, which builds
 * the screen on first use and paints its window once. After that they compare events_, vars_ and
 * the home folder with what they expect.
 */
#include "title_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPaintEvent>

#include "storage/app_folder.h"

namespace falbrik::testing {

TitleTest::TitleTest() {
  environment_.Set("FALBRIK_HOME", home_.path().toUtf8().constData());
  SetPlayerVariables({{"NWUSERNAME", "jsmith"}});
  sound_.AddFile(SoundPath("Music1.wav"), std::chrono::seconds(40));
}

TitleTest::~TitleTest() {
  // The screen goes first, as its callbacks use this fixture's members; the flush then carries out
  // deletions still posted.
  screen_.reset();
  FlushDeletes();
}

void TitleTest::SetPlayerVariables(std::initializer_list<std::pair<const char*, const char*>> variables) {
  // All five names are reset first, so no value from an earlier call mixes with the new ones.
  for (const char* name : {"NWUSERNAME", "LOGIN", "USERNAME", "USER", "LOGNAME"}) environment_.Set(name, nullptr);
  for (const auto& [name, value] : variables) environment_.Set(name, value);
  session_ = OpenSession();
}

std::string TitleTest::HomeFile(const std::string& name) const { return AppPath(name); }

void TitleTest::WriteHomeFile(const std::string& name, const std::string& bytes) const {
  QFile file(QString::fromStdString(HomeFile(name)));
  // A failed assertion returns from this function only; the calling test runs on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string TitleTest::ReadHomeFile(const std::string& name) const {
  QFile file(QString::fromStdString(HomeFile(name)));
  // The marker tells an absent file from an empty one, which gives "".
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll().toStdString();
}

std::vector<std::string> TitleTest::HomeListing() const {
  std::vector<std::string> listing;
  // Sorted by name, so two listings can be compared directly; a 22-byte JSMITH.fini gives
  // "JSMITH.fini 22".
  for (const QFileInfo& info : QDir(home_.path()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
    listing.push_back(info.fileName().toStdString() + " " + std::to_string(info.size()));
  }
  return listing;
}

TitleScreen& TitleTest::Screen() {
  if (screen_) return *screen_;
  session_ = OpenSession();
  TitleScreenServices services{
      .vars = vars_,
      .session = session_,
      .titleVars = titleVars_,
      .dialogs = dialogs_,
      .makeSoundPlayer = sound_.Factory(),
      .readScores =
          [this] {
            events_.push_back("readScores");
            ReadScoresForResults(AppPath(kScoreFileName), tables_, vars_.motd);
          },
      .openGame =
          [this](GameStart start) {
            events_.push_back("openGame");
            starts_.push_back(start);
          },
      .showKeys = [this] { events_.push_back("showKeys"); },
      .endProgram = [this] { events_.push_back("endProgram"); },
      .askForGameSeed = [this] { ++seedAsks_; },
      .account = [this] { return account_; },
      .adminNames = adminNames_,
  };
  screen_ = std::make_unique<TitleScreen>(std::move(services));
  return *screen_;
}

TitleWindow& TitleTest::ShowTitle() {
  Screen().Show();
  TitleWindow* window = Screen().window();
  if (window == nullptr) throw std::runtime_error("the title window did not open");
  // The music waits for the window's first paint; paint it now and run what
  // that posted, without letting any timer tick.
  QPaintEvent paint(window->rect());
  QCoreApplication::sendEvent(window, &paint);
  QCoreApplication::sendPostedEvents();
  return *window;
}

// Deferred deletions need naming here, as a plain sendPostedEvents() outside an event loop leaves
// them waiting.
void TitleTest::FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace falbrik::testing
