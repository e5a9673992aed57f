/*
 * Gives each game screen test a temporary home folder, scripted dialogs and fake sound, and builds
 * the screen without opening it. A test calls Open before it looks up labels or sends keys, since
 * those go through the window. RestartScreen swaps in a new screen but keeps the engine's state,
 * so a test can play, save and continue within one run.
 */
#include "game_fixture.h"

#include <QApplication>

#include <stdexcept>

#include "storage/app_folder.h"

namespace falbrik {

void GameFixture::SetUp() {
  ASSERT_TRUE(home.isValid());
  environment.Set("FALBRIK_HOME", home.path().toStdString());
  vars.playerName = "TESTER";
  vars.saveVersion = 4;
  sound.AddFile(SoundPath("Music2.wav"), std::chrono::seconds(50));
  // Runs while a box is up. The guard skips boxes shown when there is no screen or no open window.
  dialogs.whileOpen = [this](const AskedDialog& box) {
    if (screen && screen->window()) {
      EXPECT_FALSE(GameScreenSetup::GameTimerRunning(*screen)) << "box opened with the tick running: " << box.text;
    }
  };
  RestartScreen();
}

void GameFixture::TearDown() {
  screen.reset();
  Settle();
}

void GameFixture::RestartScreen() {
  // The game is a value: it carries over to the new screen whole, and the
  // engine's move traces with it.
  const GameState kept = screen ? screen->game() : GameState{};
  const MoveTraces keptTraces = screen ? engine().traces() : MoveTraces{};
  // The copies above must come first, because the engine goes with the old screen.
  screen.reset();
  Settle();
  session = SessionOf(vars.playerName);
  // The seed is read when the screen asks for it, so a test may set nextSeed after this and still
  // affect the next game.
  screen = std::make_unique<GameScreen>(GameScreenServices{vars, session, [this] { return nextSeed; }, dialogs,
                                                           sound.Factory(), [this] { ++programEnds; },
                                                           [this](const GameResult& result, const GameProof& proof) {
                                                             ++resultsShown;
                                                             shownResult = result;
                                                             shownProof = proof;
                                                           }});
  EngineSetup::State(GameScreenSetup::EngineOf(*screen)) = kept;
  EngineSetup::Traces(GameScreenSetup::EngineOf(*screen)) = keptTraces;
}

void GameFixture::Open() {
  screen->Open(vars.savedGameExists ? GameStart::Continue : GameStart::NewGame);
  ASSERT_NE(screen->window(), nullptr);
}

void GameFixture::SaveAGame() {
  Open();
  for (int n = 0; n < 5; ++n) Tick();
  // The answer is queued first because the click itself brings up the box.
  dialogs.QueueYes();
  Click("lblExit");
  Settle();
  ASSERT_TRUE(testing::Exists(SavedGamePath()));
  RestartScreen();
  vars.savedGameExists = true;
}

// Deferred deletions normally wait for an event loop, which these tests do not run, so they are
// delivered by hand.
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
  // A stopped tick alone is not enough, as it also stands still behind an open box; the labels and
  // two sampled squares must agree.
  return !GameScreenSetup::GameTimerRunning(*screen) && Shown("lblResume") && Shown("text1") && !Shown("lblpause") &&
         !Shown("lblAbout") && !game().board.squares().at(0).visible && !game().board.squares().at(249).visible;
}

std::string GameFixture::SavedGamePath() const { return PlayerSavedGamePath(vars.playerName); }
std::string GameFixture::SettingsPath() const { return PlayerSettingsPath(vars.playerName); }

} // namespace falbrik
