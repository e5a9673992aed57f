// The game window on a real X server, played with real key presses sent by
// xdotool, with the real message boxes. Saves screenshots of the window
// running and paused in the screenshot folder.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "assets/pictures.h"
#include "screens/game/game_screen.h"
#include "screens/game/game_screen_setup.h"
#include "screens/game/game_window.h"
#include "sound/fake_sound_player.h"
#include "storage/app_folder.h"
#include "support/scoped_environment.h"
#include "support/screenshots.h"
#include "ui/dialogs.h"
#include "ui/key_codes.h"

namespace falbrik {
namespace {

void Xdotool(const QStringList& arguments) {
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(' ').toStdString();
}

void Focus(QWidget& window) { Xdotool({"windowfocus", "--sync", QString::number(window.winId())}); }

// Presses keys and lets the window take them in.
void Press(const QString& keys) {
  Xdotool(QStringList{"key", "--delay", "30"} + keys.split(' '));
  QTest::qWait(120);
}

void Screenshot(QWidget& window, const char* name) {
  const QString folder = QString::fromStdString(testing::ScreenshotFolder());
  const QPixmap shot = window.screen()->grabWindow(window.winId());
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(folder + "/" + name));
}

// Records the key presses the window receives, as the game reads them,
// leaving out the modifier keys themselves.
struct KeyLog : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const KeyPress press = ReadKeyPress(*static_cast<QKeyEvent*>(event));
    if (press.code < 16 || press.code > 18) presses.push_back(press);
    return false;
  }
  std::vector<KeyPress> presses;
};

TEST(GameOnX, PlaysWithRealKeysAndLeavesThroughTheSavePrompt) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  QTemporaryDir home;
  testing::ScopedEnvironment environment("FALBRIK_HOME", home.path().toUtf8().constData());
  FakeSound sound;
  QtDialogs dialogs(WindowIcon());
  PublicVars vars;
  vars.playerName = "PLAYER";
  vars.saveVersion = 4;
  int programEnds = 0;
  const Session session = SessionOf(vars.playerName);
  GameScreen screen({vars, session,
                     [] {
                       return GameSeed{7, false, {}};
                     },
                     dialogs, sound.Factory(), [&] { ++programEnds; }, [](const GameResult&, const GameProof&) {}});
  const GameState& game = screen.game();

  screen.Open(GameStart::NewGame);
  GameWindow& window = *screen.window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  KeyLog log;
  window.installEventFilter(&log);
  Focus(window);
  QTest::qWait(450); // the first tick brings the first piece in
  ASSERT_GT(game.piece.type, 0);

  const int column = game.piece.at.column;
  Press("Left");
  EXPECT_EQ(game.piece.at.column, column - 1);
  const std::int32_t score = game.score;
  Press("Down Down");
  EXPECT_EQ(game.score, score + 20);

  // Shift+1 is the key 1, whatever it types; Tab stays with the window.
  log.presses.clear();
  Press("shift+1 Tab ctrl+shift+x");
  ASSERT_EQ(log.presses.size(), 3u);
  EXPECT_EQ(log.presses[0].code, 49);
  EXPECT_EQ(log.presses[0].shift, 1);
  EXPECT_EQ(log.presses[1].code, 9);
  EXPECT_EQ(log.presses[2].code, 88);
  EXPECT_EQ(log.presses[2].shift, 3);
  EXPECT_EQ(programEnds, 0);

  for (int n = 0; n < 6; ++n) Press("Right Down");
  Screenshot(window, "game_running.png");

  Press("p");
  EXPECT_FALSE(GameScreenSetup::GameTimerRunning(screen));
  EXPECT_FALSE(window.controls().aboutText->isHidden());
  QTest::qWait(200);
  Screenshot(window, "game_paused.png");
  Press("Escape");
  EXPECT_TRUE(GameScreenSetup::GameTimerRunning(screen));

  // Ctrl+X asks to save; Return takes the default, Yes.
  QTimer::singleShot(300, [] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    Focus(*box);
    Xdotool({"key", "Return"});
  });
  Press("ctrl+x");
  QTest::qWait(600);
  EXPECT_EQ(programEnds, 1);
  EXPECT_EQ(screen.window(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(PlayerSavedGamePath("PLAYER")));
  EXPECT_TRUE(std::filesystem::exists(PlayerSettingsPath("PLAYER")));
}

} // namespace
} // namespace falbrik
