// The moves between the four screens as the program makes them, offscreen,
// with scripted boxes and fake sound: the title screen and the key screen,
// a whole game to its results and "Play Again", and Ctrl+X on each screen.
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "app/window_flow.h"
#include "engine/pieces.h"
#include "screens/game/game_screen_setup.h"
#include "screens/game/game_window.h"
#include "screens/keys/keys_window.h"
#include "screens/results/results_window.h"
#include "screens/title/title_window.h"
#include "sound/fake_sound_player.h"
#include "storage/app_folder.h"
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"
#include "ui/scripted_dialogs.h"

namespace falbrik {
namespace {

class WindowFlowTest : public ::testing::Test {
public:
  WindowFlowTest() {
    environment.Set("FALBRIK_HOME", home.path());
    for (const char* name : {"LOGIN", "USERNAME", "USER", "LOGNAME"}) environment.Set(name, nullptr);
    environment.Set("NWUSERNAME", "tester");
    for (const char* music : {"Music1.wav", "Music2.wav", "Music3.wav"})
      sound.AddFile(SoundPath(music), std::chrono::seconds(30));
    flow.Start();
  }
  ~WindowFlowTest() override { Settle(); }

  // Lets the windows that have closed go.
  static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  TitleWindow& Title() {
    TitleWindow* window = flow.titleScreen().window();
    if (window == nullptr || !window->isVisible()) throw std::runtime_error("the title screen is not shown");
    return *window;
  }
  GameWindow& Game() {
    GameWindow* window = flow.gameScreen().window();
    if (window == nullptr) throw std::runtime_error("the game screen is not open");
    return *window;
  }
  ResultsWindow& Results() {
    ResultsWindow* window = flow.resultsScreen().window();
    if (window == nullptr || !window->isVisible()) throw std::runtime_error("the results screen is not shown");
    return *window;
  }

  GameWindow& StartGame() {
    Title().controls().button(TitleButton::Start)->click();
    Settle();
    return Game();
  }

  // Plays with the drop key, and the tick in between, until the heap reaches
  // the top and the game is over.
  void PlayUntilGameOver() {
    for (int round = 0; round < 400 && flow.gameScreen().window() != nullptr; ++round) {
      flow.gameScreen().OnGameTimer();
      for (int press = 0; press < 30 && flow.gameScreen().window() != nullptr; ++press)
        QTest::keyClick(&Game(), Qt::Key_Down);
    }
    Settle();
  }

  // True when no square of the board is coloured.
  bool BoardIsEmpty() {
    const auto& squares = flow.gameScreen().game().board.squares();
    for (int square = 0; square < kBoardSquares; ++square)
      if (squares.fill(square) != kWhite) return false;
    return true;
  }

  QString GameLabel(const char* name) {
    auto* label = Game().findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr ? label->text() : QStringLiteral("<no label>");
  }

  testing::TempFolder home;
  testing::ScopedEnvironment environment;
  ScriptedDialogs dialogs;
  FakeSound sound;
  int programEnds = 0;
  WindowFlow flow{dialogs, sound.Factory(), [this] { ++programEnds; }};
};

// The title music is let go before the game's is read: one piece of music
// is kept at a time.
TEST_F(WindowFlowTest, TheTitleMusicGoesBeforeTheGameMusicIsRead) {
  const std::vector<std::string>& calls = sound.Calls();
  // The title music starts once the window has first been painted.
  ASSERT_TRUE(QTest::qWaitFor([&calls] { return !calls.empty(); }, 5000));
  StartGame();
  const auto opening = [&calls](const char* music) {
    return std::find_if(calls.begin(), calls.end(), [music](const std::string& call) {
      return call.find(" Open ") != std::string::npos && call.find(music) != std::string::npos;
    });
  };
  const auto titleMusic = opening("Music1.wav");
  ASSERT_NE(titleMusic, calls.end()) << ::testing::PrintToString(calls);
  const std::string titlePlayer = titleMusic->substr(0, titleMusic->find(' '));
  const auto titleGone = std::find(calls.begin(), calls.end(), titlePlayer + " destroyed");
  const auto gameMusic = opening("Music2.wav");
  ASSERT_NE(titleGone, calls.end()) << ::testing::PrintToString(calls);
  ASSERT_NE(gameMusic, calls.end());
  EXPECT_LT(titleGone - calls.begin(), gameMusic - calls.begin());
}

TEST_F(WindowFlowTest, SetKeysOpensTheKeyScreenBesideTheTitleAndCloseWindowComesBack) {
  TitleWindow& title = Title();
  title.controls().button(TitleButton::SetKeys)->click();
  ASSERT_TRUE(flow.keysScreen().isOpen());
  EXPECT_TRUE(title.isVisible()); // it does not wait for the key screen

  QTest::mouseClick(&flow.keysScreen().window()->closeWindow(), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(flow.keysScreen().isOpen());
  EXPECT_EQ(&Title(), &title);
  EXPECT_EQ(flow.gameScreen().window(), nullptr);
  EXPECT_EQ(programEnds, 0);
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(WindowFlowTest, AGameEndsInTheResultsAndPlayAgainStartsAFreshGame) {
  StartGame();
  EXPECT_EQ(flow.titleScreen().window(), nullptr); // the title closes when a game starts

  PlayUntilGameOver();
  ASSERT_EQ(flow.gameScreen().window(), nullptr) << "the game did not end";
  ResultsWindow& results = Results();
  // The result shows at the screen's first step; every drop scored.
  EXPECT_TRUE(QTest::qWaitFor([&] { return results.yourScore().text() != "0000000"; }, 5000));
  EXPECT_GT(results.yourScore().text().toInt(), 0) << results.yourScore().text().toStdString();
  EXPECT_TRUE(dialogs.asked().empty());

  results.againButton().click();
  Settle();
  GameWindow& game = Game();
  EXPECT_TRUE(game.isVisible());
  EXPECT_EQ(flow.resultsScreen().window(), nullptr); // "Play Again" closes the results
  EXPECT_EQ(GameLabel("Label3"), "0000000");
  EXPECT_EQ(GameLabel("lblLines"), "0");
  EXPECT_TRUE(BoardIsEmpty());
  EXPECT_TRUE(GameScreenSetup::GameTimerRunning(flow.gameScreen()));
  EXPECT_EQ(programEnds, 0);
}

// Watches every window that is shown and notes whether a game window was
// still visible when the results window appeared.
class ResultsShowWatch final : public QObject {
public:
  ResultsShowWatch() { qApp->installEventFilter(this); }
  ~ResultsShowWatch() override { qApp->removeEventFilter(this); }

  int resultsShows = 0;
  int gameVisibleAtResultsShow = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && dynamic_cast<ResultsWindow*>(watched) != nullptr) {
      ++resultsShows;
      for (const QWidget* window : QApplication::topLevelWidgets())
        if (dynamic_cast<const GameWindow*>(window) != nullptr && window->isVisible()) ++gameVisibleAtResultsShow;
    }
    return false;
  }
};

// Found on a desktop: the box of the game's closing steps (its sound setting
// could not be kept) came after the results had appeared and brought the game
// window forward over them. The game window is gone before the results show,
// and no box stands over a window the player cannot see or behind the one in
// front.
TEST_F(WindowFlowTest, AtGameOverTheGameWindowIsGoneBeforeTheResultsAndItsBoxesComeFirst) {
  StartGame();
  // Nothing can be written where the settings file should be.
  ASSERT_TRUE(std::filesystem::create_directory(PlayerSettingsPath(flow.vars().playerName)));
  std::vector<std::string> overHiddenWindow;
  std::vector<std::string> behindTheResults;
  dialogs.whileOpen = [&](const AskedDialog& box) {
    if (box.owner != nullptr && !box.owner->isVisible()) overHiddenWindow.push_back(box.text);
    const ResultsWindow* results = flow.resultsScreen().window();
    if (results != nullptr && results->isVisible() && box.owner != results) behindTheResults.push_back(box.text);
  };
  ResultsShowWatch watch;

  PlayUntilGameOver();
  ASSERT_EQ(flow.gameScreen().window(), nullptr) << "the game did not end";
  ASSERT_NO_THROW(Results());
  EXPECT_GE(watch.resultsShows, 1);
  EXPECT_EQ(watch.gameVisibleAtResultsShow, 0);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text.rfind("Your sound setting could not be kept.", 0), 0u) << dialogs.asked()[0].text;
  EXPECT_TRUE(overHiddenWindow.empty()) << ::testing::PrintToString(overHiddenWindow);
  EXPECT_TRUE(behindTheResults.empty()) << ::testing::PrintToString(behindTheResults);
  for (const QWidget* window : QApplication::topLevelWidgets())
    EXPECT_FALSE(dynamic_cast<const GameWindow*>(window) != nullptr && window->isVisible());
  dialogs.whileOpen = nullptr;
}

// Keys go where the window's focus is, as the display delivers them to the
// active window.
void PressWhereTheFocusIs(QWidget& window, Qt::Key key, int times) {
  if (!window.isActiveWindow()) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  for (int press = 0; press < times; ++press) {
    QWidget* focused = window.focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &window, key);
  }
}

// A player who taps a key past the end of a game still has Enter play
// again: no count of arrow presses moves the focus to "Exit".
TEST_F(WindowFlowTest, ArrowKeysLeftOverFromAGameDoNotSteerEnterToExit) {
  const Qt::Key tapped[] = {Qt::Key_Down, Qt::Key_Right, Qt::Key_Left, Qt::Key_Up};
  StartGame();
  for (int times = 1; times <= 6; ++times) {
    SCOPED_TRACE(times);
    PlayUntilGameOver();
    ASSERT_EQ(flow.gameScreen().window(), nullptr) << "the game did not end";
    ResultsWindow& results = Results();
    ASSERT_EQ(results.focusWidget(), &results.againButton());
    PressWhereTheFocusIs(results, tapped[times % 4], times);
    PressWhereTheFocusIs(results, Qt::Key_Return, 1);
    Settle();
    ASSERT_EQ(programEnds, 0) << "Enter ended the program";
    ASSERT_NO_THROW(Game()) << "Enter on the results screen did not play again";
  }
}

// The same on the title screen: arrows, then Enter starts the game.
TEST_F(WindowFlowTest, ArrowKeysOnTheTitleDoNotSteerEnter) {
  for (int times = 1; times <= 6; ++times) {
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
      PressWhereTheFocusIs(Title(), key, times);
      ASSERT_EQ(Title().focusWidget(), Title().controls().button(TitleButton::Start)) << times << " presses of " << key;
    }
  }
  PressWhereTheFocusIs(Title(), Qt::Key_Return, 1);
  Settle();
  EXPECT_EQ(programEnds, 0);
  EXPECT_NO_THROW(Game());
}

struct CtrlXCase {
  const char* name;
  std::function<QWidget&(WindowFlowTest&)> reach; // opens the screen and returns its window
  bool ends;
};

class CtrlX : public WindowFlowTest, public ::testing::WithParamInterface<CtrlXCase> {};

TEST_P(CtrlX, EndsTheProgramFromTheTitleGameAndResultsScreens) {
  QWidget& window = GetParam().reach(*this);
  dialogs.QueueNo(); // the game screen asks whether to save
  QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(programEnds, GetParam().ends ? 1 : 0);
}

const CtrlXCase kCtrlXCases[] = {
    {"Title", [](WindowFlowTest& test) -> QWidget& { return test.Title(); }, true},
    {"Game", [](WindowFlowTest& test) -> QWidget& { return test.StartGame(); }, true},
    {"Results",
     [](WindowFlowTest& test) -> QWidget& {
       test.StartGame();
       test.PlayUntilGameOver();
       return test.Results();
     },
     true},
    // The key screen has no key of its own: Ctrl+X there is no way out.
    {"Keys",
     [](WindowFlowTest& test) -> QWidget& {
       test.Title().controls().button(TitleButton::SetKeys)->click();
       return *test.flow.keysScreen().window();
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Screens, CtrlX, ::testing::ValuesIn(kCtrlXCases),
                         [](const ::testing::TestParamInfo<CtrlXCase>& info) { return info.param.name; });

} // namespace
} // namespace falbrik
