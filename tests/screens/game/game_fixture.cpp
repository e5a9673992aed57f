#include "game_fixture.h"

#include <QApplication>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "storage/app_folder.h"

namespace falbrik {

void GameFixture::SetUp() {
  ASSERT_TRUE(home.isValid());
  qputenv("FALBRIK_HOME", home.path().toUtf8());
  vars.playerName = "TESTER";
  vars.saveVersion = 4;
  sound.AddFile(SoundPath("Music2.wav"), std::chrono::seconds(50));
  dialogs.whileOpen = [this](const AskedDialog& box) {
    if (screen && screen->window()) {
      EXPECT_FALSE(screen->gameTimerRunning()) << "box opened with the tick running: " << box.text;
    }
  };
  RestartScreen();
}

void GameFixture::TearDown() {
  screen.reset();
  Settle();
  qunsetenv("FALBRIK_HOME");
}

void GameFixture::RestartScreen() {
  screen.reset();
  Settle();
  screen = std::make_unique<GameScreen>(GameScreenServices{engine, relay, dialogs, sound.Factory(),
                                                           [this] { ++programEnds; }, [this] { ++resultsShown; }});
}

void GameFixture::Open() {
  screen->Open();
  ASSERT_NE(screen->window(), nullptr);
}

void GameFixture::SaveAGame() {
  Open();
  for (int n = 0; n < 5; ++n) Tick();
  dialogs.QueueYes();
  Click("lblExit");
  Settle();
  ASSERT_TRUE(Exists(SavedGamePath()));
  RestartScreen();
  vars.savedGameExists = true;
}

void GameFixture::Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QLabel& GameFixture::Label(const char* name) const {
  auto* label = window().findChild<QLabel*>(QString::fromLatin1(name));
  if (!label) throw std::runtime_error(std::string("no label ") + name);
  return *label;
}

QTimer& GameFixture::Timer(const char* name) const {
  auto* timer = screen->findChild<QTimer*>(QString::fromLatin1(name));
  if (!timer) throw std::runtime_error(std::string("no timer ") + name);
  return *timer;
}

bool GameFixture::Paused() const {
  return !screen->gameTimerRunning() && Shown("lblResume") && Shown("text1") && !Shown("lblpause") &&
         !Shown("lblAbout") && !engine.boardSquares().at(0).visible && !engine.boardSquares().at(249).visible;
}

std::string GameFixture::SavedGamePath() const { return PlayerFilePath(vars.playerName, ".fsav"); }
std::string GameFixture::SettingsPath() const { return PlayerFilePath(vars.playerName, ".fini"); }

std::string GameFixture::Read(const std::string& path) const {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool GameFixture::Exists(const std::string& path) const { return std::filesystem::exists(path); }

} // namespace falbrik
