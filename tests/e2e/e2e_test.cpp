// The whole program as a player meets it: start, a new game played with the
// arrow keys, Ctrl+X and Yes to the save prompt; start again, continue the
// saved game, resume it and play until the game is over; the result is in
// the score file and the saved game is gone. On the way, message boxes are
// opened and closed from the title and game screens.
// It runs on the bare server and under a window manager (FALBRIK_E2E_WM).
// Every window is checked for a title bar without minimise, maximise or
// close and for its place, centred; under the window manager the keys go
// wherever the focus is, as a player's do, and the window the player expects
// must hold it, after every box too. Under the window manager, its close
// (Alt+F4) is tried on the title, key and results screens.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "storage/score_file.h"
#include "falbrik_program.h"
#include "support/scratch_folder.h"
#include "support/screenshots.h"
#include "x_session.h"

namespace falbrik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace falbrik::xdrive;

// Saves a picture of the whole screen in the screenshot folder as name;
// under a window manager as WM_name, beside the bare server's.
void Screenshot(const QString& name) {
  const QString folder = QString::fromStdString(testing::ScreenshotFolder());
  const QString prefix = UnderWindowManager() ? qEnvironmentVariable("FALBRIK_E2E_WM") + "_" : QString();
  QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + prefix + name);
}

constexpr int kTitleCommandsX = 312, kTitleCommandsY = 196; // "Commands": 3960, 2760, 1455 x 375
constexpr int kSetMotdX = 404, kSetMotdY = 160;             // "Set MOTD": 5520, 2280, 1095 x 255
constexpr int kNewGameX = 64, kNewGameY = 376;              // "New Game": 120, 5400, 1695 x 495
constexpr int kGameCommandsX = 64, kGameCommandsY = 496;    // "Commands": 120, 7200, 1695 x 495
const QSize kScreenSize(1024, 768);                         // run_under_xvfb.sh's screen

// Motif function bits a window manager reads to choose the title-bar buttons.
constexpr unsigned kMotifFunctions = 0x1, kMinimise = 0x8, kMaximise = 0x10, kClose = 0x20;

// The title bar offers no minimise, maximise or close.
void ExpectNoTitleButtons(const XWindow& window) {
  const QStringList motif = Property(window, "_MOTIF_WM_HINTS").value_or(QString()).split(',');
  ASSERT_GE(motif.size(), 2) << "no Motif hints: a window manager offers every button";
  const unsigned flags = motif[0].trimmed().toUInt(nullptr, 16);
  const unsigned functions = motif[1].trimmed().toUInt(nullptr, 16);
  EXPECT_TRUE(flags & kMotifFunctions);
  EXPECT_EQ(functions & (kMinimise | kMaximise | kClose), 0u);
  if (UnderWindowManager()) {
    const QString actions = Property(window, "_NET_WM_ALLOWED_ACTIONS").value_or(QString());
    for (const char* action :
         {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
      EXPECT_FALSE(actions.contains(action)) << actions.toStdString();
  }
}

// A screen: no title-bar buttons, a fixed size, and its client area (what
// the player sees as the window) in the middle of the screen.
void ExpectScreenWindow(const XWindow& window, const char* what) {
  SCOPED_TRACE(what);
  ExpectNoTitleButtons(window);
  if (UnderWindowManager()) {
    EXPECT_FALSE(Property(window, "_NET_WM_ALLOWED_ACTIONS").value_or(QString()).contains("_NET_WM_ACTION_RESIZE"));
  }
  const QRect area = ClientArea(window);
  EXPECT_LE(std::abs(2 * area.x() + area.width() - kScreenSize.width()), 1) << area.x();
  EXPECT_LE(std::abs(2 * area.y() + area.height() - kScreenSize.height()), 1) << area.y();
}

// Types as the player does. Under a window manager the keys go to the window
// that holds the focus, which must be `window`; on the bare server xdotool
// gives it the focus first.
void Type(const XWindow& window, const QStringList& keys, int delayMs = 20) {
  if (!UnderWindowManager()) return TypeKeys(window, keys, delayMs);
  EXPECT_TRUE(WaitForFocus(window, 5s)) << "the keys would not reach window " << window.id.toStdString();
  TypeToFocused(keys, delayMs);
}

// Waits for the box titled `title` (not of the size `besides`, which a
// screen of the same title has), answers it with `keys` and waits for it to go.
void AnswerBox(const QString& title, const QStringList& keys, const char* screenshot = nullptr,
               QSize besides = QSize()) {
  const auto box = WaitForBox(title, besides, 10s);
  ASSERT_TRUE(box) << "no box " << title.toStdString();
  SCOPED_TRACE(title.toStdString());
  ExpectNoTitleButtons(*box);
  if (screenshot) Screenshot(screenshot);
  Type(*box, keys);
  for (int wait = 0; wait < 50 && !BoxGone(title, besides); ++wait) QThread::msleep(100);
  ASSERT_TRUE(BoxGone(title, besides)) << "the box " << title.toStdString() << " stayed";
}

// The program under test and its data folder. By default the build's own
// program with a scratch FALBRIK_HOME. FALBRIK_E2E_PROGRAM names another copy
// (an installed one), and FALBRIK_E2E_DATA the folder it is expected to
// choose by itself; the program then runs without FALBRIK_HOME.
QString ProgramUnderTest() { return qEnvironmentVariable("FALBRIK_E2E_PROGRAM", QStringLiteral(FALBRIK_PROGRAM)); }
QString ExpectedDataFolder() { return qEnvironmentVariable("FALBRIK_E2E_DATA"); }

TEST(EndToEnd, PlaySaveContinueAndFinish) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString chosen = ExpectedDataFolder();
  const QString homeVariable = chosen.isEmpty() ? scratch.path() : QString();
  const QDir data(chosen.isEmpty() ? scratch.path() : chosen);
  const QString savedGame = data.filePath("E2EPLAYER.fsav");
  const QString settings = data.filePath("E2EPLAYER.fini");

  {
    Program program(ProgramUnderTest(), homeVariable);
    const auto title = WaitForWindow(kTitle, kTitleSize, 30s);
    ASSERT_TRUE(title) << "no title screen";
    QThread::msleep(1500); // the intro has settled
    Screenshot("e2e_1_title.png");
    ExpectScreenWindow(*title, "title screen");
    // After the command help the keys reach the title screen again: Enter
    // presses the focused "Commands" once more.
    ClickAt(*title, kTitleCommandsX, kTitleCommandsY);
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Falbrik Commands", {"Return"}, "e2e_1_commands.png"));
    Type(*title, {"Return"});
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Falbrik Commands", {"Return"}));

    ClickAt(*title, kSetKeysX, kSetKeysY);
    const auto keys = WaitForWindow("Specify Falbrik Keys", kKeysSize, 10s);
    ASSERT_TRUE(keys) << "no key configuration screen";
    Screenshot("e2e_1_keys.png");
    ExpectScreenWindow(*keys, "key screen");
    if (UnderWindowManager()) {
      EXPECT_TRUE(Property(*keys, "_NET_WM_STATE").value_or(QString()).contains("_NET_WM_STATE_SKIP_TASKBAR"))
          << "the key screen shows in the task bar";
    }
    ClickAt(*keys, kCloseWindowX, kCloseWindowY); // the default keys are distinct
    for (int wait = 0; wait < 50 && !WindowGone("Specify Falbrik Keys", kKeysSize); ++wait) QThread::msleep(100);
    EXPECT_TRUE(WindowGone("Specify Falbrik Keys", kKeysSize));
    ClickAt(*title, kStartGameX, kStartGameY);
    const auto game = WaitForWindow(kTitle, kGameSize, 15s);
    ASSERT_TRUE(game) << "no game screen";
    EXPECT_TRUE(WindowGone(kTitle, kTitleSize));
    ExpectScreenWindow(*game, "game screen");
    QThread::msleep(800); // the first piece enters
    Type(*game, {"Left", "Left", "Up", "Right", "Down", "Down", "Down"});
    Screenshot("e2e_2_game.png");
    // Two boxes of the game screen; after each the keys reach the game.
    ClickAt(*game, kGameCommandsX, kGameCommandsY);
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Falbrik Commands", {"Return"}));
    Type(*game, {"Left", "Right"});
    ClickAt(*game, kNewGameX, kNewGameY);
    ASSERT_NO_FATAL_FAILURE(AnswerBox("End Game?", {"Return"}, "e2e_2_end_game.png")); // No, the default
    Type(*game, {"ctrl+x"});
    const auto prompt = WaitForWindow("Save Game?", QSize(), 10s);
    ASSERT_TRUE(prompt) << "no save prompt: Ctrl+X did not reach the game";
    Screenshot("e2e_3_save_prompt.png");
    ExpectNoTitleButtons(*prompt);
    Type(*prompt, {"Return"}); // Yes, the default
    ASSERT_TRUE(program.EndsWithin(15000)) << "the program did not end after the save prompt";
  }
  ASSERT_GT(QFileInfo(savedGame).size(), 0) << "no saved game";
  const std::string soundSetting = testing::ReadFile(settings.toStdString());
  EXPECT_NE(soundSetting.find("[sound]"), std::string::npos) << soundSetting;
  EXPECT_NE(soundSetting.find("ON=0"), std::string::npos) << soundSetting;
  // The next start greets the player with a message of the day.
  ASSERT_TRUE(WriteScores(data.filePath("Falbrik.txt").toStdString(), ScoreTables::ResultsDesign(), "Welcome back"));

  {
    Program program(ProgramUnderTest(), homeVariable);
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Message of The Day:", {"Return"}, "e2e_4_motd.png"));
    const auto title = WaitForWindow(kTitle, kTitleSize, 30s);
    ASSERT_TRUE(title) << "no title screen on the second start";
    QThread::msleep(1500);
    Screenshot("e2e_4_title_continue.png");
    Type(*title, {"Return"}); // "Continue Game"
    QThread::msleep(1000);    // the screen opens, then reopens with the saved game
    auto game = WaitForWindow(kResumedTitle, kGameSize, 15s);
    ASSERT_TRUE(game) << "no game screen for the saved game";
    Screenshot("e2e_5_continued_paused.png");
    ExpectScreenWindow(*game, "continued game screen");
    ClickAt(*game, kGameCommandsX, kGameCommandsY);
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Falbrik Commands", {"Return"}));
    Type(*game, {"p"}); // resume

    // The game ends only if the keys keep reaching it.
    std::optional<XWindow> results;
    for (int batch = 0; batch < 80 && !results; ++batch) {
      if (!WindowGone(kResumedTitle, kGameSize)) {
        if (!UnderWindowManager())
          TypeKeys(*game, QStringList(30, "Down"), 4);
        else if (WaitForFocus(*game, 1s))
          TypeToFocused(QStringList(30, "Down"), 4);
      }
      results = WaitForWindow(kTitle, kResultsSize, 200ms);
    }
    ASSERT_TRUE(results) << "the game never ended";
    QThread::msleep(1500); // the first-show step and the first blinks
    Screenshot("e2e_6_results.png");
    EXPECT_TRUE(WindowGone(kResumedTitle, kGameSize));
    ExpectScreenWindow(*results, "results screen");
    Type(*results, {"ctrl+x"}); // as "Exit"
    ASSERT_TRUE(program.EndsWithin(15000)) << "the program did not end on Ctrl+X";
  }
  EXPECT_FALSE(QFile::exists(savedGame)) << "the finished game is still offered";
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ReadScoresForResults(data.filePath("Falbrik.txt").toStdString(), tables, motd);
  EXPECT_EQ(tables.score[0].name, "E2EPLAYER");
  EXPECT_GT(std::stol(TableCaption(tables.score[0])), 0);
  EXPECT_EQ(motd, "Welcome back");
  EXPECT_NE(testing::ReadFile(settings.toStdString()).find("ON=0"), std::string::npos);
}

// The input box is the administrator's "Set MOTD". The program sees an
// account database (through nss_wrapper) in which the account running it is
// named after one of the default administrators.
TEST(EndToEnd, KeysReachTheTitleScreenAfterTheInputBox) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString passwd = home.filePath("passwd"), group = home.filePath("group");
  {
    std::ofstream(passwd.toStdString()) << "falbrikops:x:" << getuid() << ":" << getgid()
                                        << ":Ops:/nonexistent:/bin/sh\n";
    std::ofstream(group.toStdString()) << "falbrikops:x:" << getgid() << ":\n";
  }
  QProcessEnvironment accounts;
  accounts.insert("LD_PRELOAD", "libnss_wrapper.so");
  accounts.insert("NSS_WRAPPER_PASSWD", passwd);
  accounts.insert("NSS_WRAPPER_GROUP", group);
  Program program(ProgramUnderTest(), home.path(), "falbrikops", accounts);
  const auto title = WaitForWindow(kTitle, kTitleSize, 30s);
  ASSERT_TRUE(title) << "no title screen";
  QThread::msleep(1500);
  ClickAt(*title, kSetMotdX, kSetMotdY);
  ASSERT_NO_FATAL_FAILURE(AnswerBox(kTitle, {"Return"}, nullptr, kTitleSize)); // the current message, none
  ASSERT_NO_FATAL_FAILURE(
      AnswerBox("Message of The Day:", {"H", "i", "space", "a", "l", "l", "Return"}, "e2e_7_input_box.png"));
  // Enter presses the focused "Set MOTD" again: its first box shows the new message.
  Type(*title, {"Return"});
  ASSERT_NO_FATAL_FAILURE(AnswerBox(kTitle, {"Return"}, nullptr, kTitleSize));
  ASSERT_NO_FATAL_FAILURE(AnswerBox("Message of The Day:", {"Return"}));
  Type(*title, {"ctrl+x"});
  ASSERT_TRUE(program.EndsWithin(15000)) << "the program did not end on Ctrl+X";

  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ReadScoresForResults(home.filePath("Falbrik.txt").toStdString(), tables, motd);
  EXPECT_EQ(motd, "Hi all");
}

// The window manager's close (Alt+F4 under xfwm4) is each screen's own way
// out: "Close Window" on the key screen, refused while two functions share a
// key; "Exit" on the title and results screens, which ends the program well.
constexpr int kRestoreDefaultsX = 56, kRestoreDefaultsY = 214; // "Restore Defaults": 240, 3000, 1215 x 435
constexpr int kSetRotateX = 100, kSetRotateY = 20;             // "Set Rotate Key": 240, 120, 2535 x 375

// Closes the window as the player's window manager does: Alt+F4 closes the
// window the window manager holds active, which must be `window`.
void CloseByWindowManager(const XWindow& window) {
  bool active = false;
  for (int wait = 0; wait < 50 && !active; ++wait) {
    active = Xdotool({"getactivewindow"}) == window.id;
    if (!active) QThread::msleep(100);
  }
  ASSERT_TRUE(active) << "Alt+F4 would close another window than " << window.id.toStdString();
  Type(window, {"alt+F4"});
}

TEST(WindowManagerClose, OnTheTitleEndsTheProgram) {
  if (!UnderWindowManager()) GTEST_SKIP() << "only a window manager closes a window";
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  Program program(ProgramUnderTest(), home.path());
  const auto title = WaitForWindow(kTitle, kTitleSize, 30s);
  ASSERT_TRUE(title) << "no title screen";
  QThread::msleep(1000);
  ASSERT_NO_FATAL_FAILURE(CloseByWindowManager(*title));
  EXPECT_TRUE(program.EndsWithin(15000)) << "Alt+F4 did not end the program from the title screen";
}

TEST(WindowManagerClose, OnTheKeyScreenIsCloseWindowAndOnTheResultsExit) {
  if (!UnderWindowManager()) GTEST_SKIP() << "only a window manager closes a window";
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString settings = QDir(home.path()).filePath("E2EPLAYER.fini");
  Program program(ProgramUnderTest(), home.path());
  const auto title = WaitForWindow(kTitle, kTitleSize, 30s);
  ASSERT_TRUE(title) << "no title screen";
  QThread::msleep(1000);

  ClickAt(*title, kSetKeysX, kSetKeysY);
  const auto keys = WaitForWindow("Specify Falbrik Keys", kKeysSize, 10s);
  ASSERT_TRUE(keys) << "no key configuration screen";
  ClickAt(*keys, kSetRotateX, kSetRotateY);
  Type(*keys, {"Left"}); // rotate now shares Move Left's key
  ASSERT_NO_FATAL_FAILURE(CloseByWindowManager(*keys));
  ASSERT_NO_FATAL_FAILURE(AnswerBox(kTitle, {"Return"}, "wm_close_shared_keys.png", kTitleSize));
  EXPECT_FALSE(WindowGone("Specify Falbrik Keys", kKeysSize)) << "closed with two functions on one key";
  // The keyboard is back on the key screen once the box has gone, so a
  // second Alt+F4 closes that screen and not the program.
  EXPECT_TRUE(WaitForFocus(*keys, 5s)) << "the box gave the keyboard to another window than the key screen";
  ClickAt(*keys, kRestoreDefaultsX, kRestoreDefaultsY);
  ASSERT_NO_FATAL_FAILURE(CloseByWindowManager(*keys));
  for (int wait = 0; wait < 50 && !WindowGone("Specify Falbrik Keys", kKeysSize); ++wait) QThread::msleep(100);
  EXPECT_TRUE(WindowGone("Specify Falbrik Keys", kKeysSize)) << "Alt+F4 did not close the key screen";
  ASSERT_FALSE(WindowGone(kTitle, kTitleSize)) << "the title screen went with the key screen";

  ClickAt(*title, kStartGameX, kStartGameY);
  const auto game = WaitForWindow(kTitle, kGameSize, 15s);
  ASSERT_TRUE(game) << "no game screen";
  ClickAt(*game, kNewGameX, kNewGameY);
  ASSERT_NO_FATAL_FAILURE(AnswerBox("End Game?", {"y"}));
  const auto results = WaitForWindow(kTitle, kResultsSize, 15s);
  ASSERT_TRUE(results) << "no results screen";
  QThread::msleep(1000); // the first-show step
  EXPECT_TRUE(WindowGone(kTitle, kGameSize));
  ASSERT_NO_FATAL_FAILURE(CloseByWindowManager(*results));
  ASSERT_TRUE(program.EndsWithin(15000)) << "Alt+F4 did not end the program from the results screen";
  // As "Exit": the sound setting written.
  EXPECT_NE(testing::ReadFile(settings.toStdString()).find("[sound]"), std::string::npos);
}

} // namespace
} // namespace falbrik::e2e

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv); // for the screenshots, on the same display
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
