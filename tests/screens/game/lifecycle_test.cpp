// Opening, resuming, leaving and ending a game on the game screen.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "game_fixture.h"
#include "screens/game/about_text.h"
#include "storage/app_folder.h"

namespace falbrik {
namespace {

using LifecycleTest = GameFixture;

TEST_F(LifecycleTest, ANewGameRunsWithAllThreeTimersAndMusic) {
  Open();
  EXPECT_EQ(window().windowTitle(), "Falbrik");
  EXPECT_TRUE(Timer("GAMETIMER").isActive());
  EXPECT_EQ(Timer("GAMETIMER").interval(), 300);
  EXPECT_TRUE(Timer("multiplier").isActive());
  EXPECT_EQ(Timer("multiplier").interval(), 1000);
  EXPECT_TRUE(Timer("tmrPlay").isActive());
  EXPECT_EQ(Timer("tmrPlay").interval(), 35400);
  EXPECT_EQ(Label("lblLevel").text(), "0");
  EXPECT_EQ(Label("Label3").text(), "0000000");
  EXPECT_TRUE(Shown("lblpause"));
  EXPECT_TRUE(Shown("lblSoundOff"));
  EXPECT_FALSE(Shown("lblSoundOn"));
  EXPECT_TRUE(sound.IsHeard(MusicPlayer()));
  EXPECT_TRUE(dialogs.asked().empty());

  Tick();
  EXPECT_EQ(Label("Label3").text(), "0");
  EXPECT_EQ(Label("lblLevel").text(), "1");
  EXPECT_EQ(Timer("GAMETIMER").interval(), 480);
}

// The screen's phase through a game's life, as the player moves it; the
// widgets show it.
TEST_F(LifecycleTest, ThePhaseFollowsThePlayer) {
  EXPECT_EQ(screen->phase(), GamePhase::Closed);
  Open();
  EXPECT_EQ(screen->phase(), GamePhase::Running);
  Key(Qt::Key_P);
  EXPECT_EQ(screen->phase(), GamePhase::Paused);
  EXPECT_TRUE(Shown("lblResume"));
  Key(Qt::Key_Escape);
  EXPECT_EQ(screen->phase(), GamePhase::Running);
  EXPECT_FALSE(Shown("lblResume"));
  std::vector<GamePhase> behindTheBox;
  dialogs.whileOpen = [&](const AskedDialog&) { behindTheBox.push_back(screen->phase()); };
  dialogs.QueueNo();
  Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(behindTheBox, std::vector<GamePhase>{GamePhase::AskingToSave});
  EXPECT_EQ(screen->phase(), GamePhase::Closed);
  EXPECT_EQ(programEnds, 1);
}

// The sound setting is written as the screen closes; when it cannot be
// (here a folder stands at the settings file's name), the player hears why.
TEST_F(LifecycleTest, LeavingSaysWhenTheSoundSettingCannotBeKept) {
  ASSERT_TRUE(std::filesystem::create_directory(SettingsPath()));
  Open();
  dialogs.QueueNo();
  Key(Qt::Key_X, Qt::ControlModifier);
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[1].text.rfind("Your sound setting could not be kept.\r\n\r\n", 0), 0u)
      << dialogs.asked()[1].text;
  EXPECT_EQ(programEnds, 1);
}

// Found on a desktop: a run whose settings file could not be written said
// so at every closing. Each distinct failure is told once a run; another
// one is told in its turn.
TEST_F(LifecycleTest, EachFailureToKeepTheSoundSettingIsToldOnceARun) {
  const auto soundBoxes = [this] {
    int boxes = 0;
    for (const AskedDialog& box : dialogs.asked())
      if (box.text.rfind("Your sound setting could not be kept.", 0) == 0) ++boxes;
    return boxes;
  };
  const auto playAndLeave = [this] {
    Open();
    dialogs.QueueNo();
    Key(Qt::Key_X, Qt::ControlModifier);
    Settle();
  };
  ASSERT_TRUE(std::filesystem::create_directory(SettingsPath()));
  for (int run = 0; run < 3; ++run) playAndLeave();
  EXPECT_EQ(programEnds, 3);
  EXPECT_EQ(soundBoxes(), 1);

  std::filesystem::remove(SettingsPath());
  std::filesystem::create_symlink("elsewhere", SettingsPath());
  playAndLeave();
  playAndLeave();
  EXPECT_EQ(soundBoxes(), 2);
}

// The player's own folder is found once a run; a folder removed while the
// game ran (a tidy-up in another window) is made again by the writes that
// need it, so leaving still keeps the game and the sound setting.
TEST_F(LifecycleTest, LeavingMakesThePlayersFolderAgainWhenItWasRemoved) {
  Open();
  ASSERT_GT(std::filesystem::remove_all(session.files.folder), 0u);
  dialogs.QueueYes();
  Key(Qt::Key_X, Qt::ControlModifier);
  ASSERT_EQ(dialogs.asked().size(), 1u) << dialogs.asked().back().text;
  EXPECT_TRUE(testing::Exists(SavedGamePath()));
  EXPECT_TRUE(testing::Exists(SettingsPath()));
  EXPECT_EQ(programEnds, 1);
}

TEST_F(LifecycleTest, OpeningAgainWhileAGameRunsOnlyBringsItForward) {
  // The title screen, created again from the key screen during a game,
  // offers "Start New Game" once more.
  Open();
  Tick();
  GameWindow* running = screen->window();
  const int score = game().score;
  const std::string board = Label("Label3").text().toStdString();
  screen->Open(GameStart::NewGame);
  EXPECT_EQ(screen->window(), running);
  EXPECT_EQ(game().score, score);
  EXPECT_EQ(Label("Label3").text().toStdString(), board);
}

TEST_F(LifecycleTest, ASoundOffPlayerStartsSilentWithTurnSoundOnOffered) {
  vars.soundOff = true;
  Open();
  EXPECT_FALSE(sound.IsHeard(MusicPlayer()));
  EXPECT_TRUE(Shown("lblSoundOn"));
  EXPECT_FALSE(Shown("lblSoundOff"));
  EXPECT_FALSE(Timer("tmrPlay").isActive());
}

TEST_F(LifecycleTest, ASavedGameComesBackPausedWithTheAboutText) {
  SaveAGame();
  const std::int32_t savedScore = game().score;
  const int savedType = game().piece.type;
  std::filesystem::remove(SettingsPath());
  const std::size_t boxesBefore = dialogs.asked().size();
  Open();

  EXPECT_EQ(window().windowTitle(), "Falbrik v4.0");
  EXPECT_TRUE(Paused());
  EXPECT_EQ(Label("text1").text().toStdString(), [] {
    std::string shown = AboutText();
    for (std::size_t at; (at = shown.find("\r\n")) != std::string::npos;) shown.replace(at, 2, "\n");
    return shown;
  }());
  EXPECT_TRUE(Shown("lblSoundOff"));
  EXPECT_FALSE(sound.IsHeard(MusicPlayer()));
  EXPECT_FALSE(Timer("tmrPlay").isActive());
  EXPECT_FALSE(Timer("multiplier").isActive()); // it rests with the paused game
  // One window, and on the way the opening asked nothing and wrote the
  // settings.
  EXPECT_EQ(dialogs.asked().size(), boxesBefore);
  EXPECT_TRUE(testing::Exists(SettingsPath()));
  EXPECT_TRUE(vars.savedGameExists);
  EXPECT_EQ(game().score, savedScore);
  EXPECT_EQ(game().piece.type, savedType);
  Settle();
  EXPECT_EQ(QApplication::topLevelWidgets().count(&window()), 1);

  Click("lblResume");
  EXPECT_TRUE(GameScreenSetup::GameTimerRunning(*screen));
  EXPECT_TRUE(sound.IsHeard(MusicPlayer()));
  EXPECT_EQ(sound.PositionOf(MusicPlayer()), std::chrono::milliseconds(0));
}

// "Save / Exit" writes the engine's move traces beside the game, and
// continuing the game brings them back into the engine.
TEST_F(LifecycleTest, AContinuedGameBringsBackTheMoveTracesItWasSavedWith) {
  Open();
  for (int n = 0; n < 5; ++n) Tick();
  const MoveTraces saved{.dropPasses = GameNumber<int>(2), .triedOrientation = GameNumber<int>(3)};
  EngineSetup::Traces(engine()) = saved;
  dialogs.QueueYes();
  Click("lblExit");
  Settle();
  RestartScreen();
  vars.savedGameExists = true;
  EngineSetup::Traces(engine()) = {.dropPasses = GameNumber<int>(1), .triedOrientation = GameNumber<int>(4)};
  Open();
  EXPECT_EQ(engine().traces(), saved);
}

// One window for the opening, and the music opened once in it, silent
// until "Resume"; the settings are written on the way, as ever.
TEST_F(LifecycleTest, AContinuedGameOpensOneWindowAndItsMusicOnce) {
  SaveAGame();
  Settle();
  const auto gameWindows = [] {
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
      if (dynamic_cast<const GameWindow*>(widget) != nullptr) ++count;
    return count;
  };
  ASSERT_EQ(gameWindows(), 0);
  const int playersBefore = sound.PlayerCount();
  sound.ClearCalls();
  std::filesystem::remove(SettingsPath());
  Open();

  EXPECT_EQ(gameWindows(), 1); // none left waiting for deletion either
  EXPECT_EQ(sound.PlayerCount(), playersBefore + 1);
  const std::string player = std::to_string(MusicPlayer());
  const auto calls = [&](const std::string& call) {
    return std::count(sound.Calls().begin(), sound.Calls().end(), player + " " + call);
  };
  EXPECT_EQ(calls("Open " + SoundPath("Music2.wav")), 1);
  EXPECT_EQ(calls("Play"), 0);
  EXPECT_TRUE(testing::Exists(SettingsPath()));

  Click("lblResume");
  EXPECT_EQ(calls("Play"), 1);
  EXPECT_TRUE(sound.IsHeard(MusicPlayer()));
}

TEST_F(LifecycleTest, AWrongVersionFileIsReportedAndTheNewGameGoesOn) {
  testing::WriteFile(SavedGamePath(), "3\r\n");
  vars.savedGameExists = true;
  Open();
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, "Sorry, but this file is an incorrect version.");
  EXPECT_TRUE(Paused());
  Click("lblResume");
  Tick();
  EXPECT_EQ(Label("lblLevel").text(), "1");
}

struct LeaveCase {
  const char* name;
  bool answerYes;
  bool fileBefore;
  bool fileAfter;
};

class SaveExitTest : public GameFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(SaveExitTest, AsksToSaveWritesTheSoundSettingAndEndsTheProgram) {
  const LeaveCase& c = GetParam();
  if (c.fileBefore) testing::WriteFile(SavedGamePath(), "old");
  Open();
  Tick();
  Click("lblSoundOff");
  c.answerYes ? dialogs.QueueYes() : dialogs.QueueNo();
  Click("lblExit");

  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, "Would you like to SAVE this game?");
  EXPECT_EQ(dialogs.asked()[0].title, "Save Game?");
  EXPECT_EQ(dialogs.asked()[0].byDefault, DefaultButton::Yes);
  EXPECT_EQ(testing::Exists(SavedGamePath()), c.fileAfter);
  if (c.fileAfter) {
    EXPECT_NE(testing::ReadFile(SavedGamePath()), "old");
  }
  EXPECT_NE(testing::ReadFile(SettingsPath()).find("ON=1"), std::string::npos) << testing::ReadFile(SettingsPath());
  EXPECT_EQ(programEnds, 1);
  EXPECT_EQ(screen->window(), nullptr);
  EXPECT_EQ(resultsShown, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveExitTest,
                         ::testing::Values(LeaveCase{"YesSaves", true, false, true},
                                           LeaveCase{"YesReplaces", true, true, true},
                                           LeaveCase{"NoDeletes", false, true, false},
                                           LeaveCase{"NoWithoutAFile", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player chose to keep this game: when it cannot be saved, leaving
// would lose it, so the player is told and the game stays, paused.
TEST_F(LifecycleTest, AGameThatCannotBeSavedIsToldAndStaysOpenPaused) {
  std::filesystem::create_directory(SavedGamePath()); // no file can be written there
  Open();
  Tick();
  dialogs.QueueYes();
  Key(Qt::Key_X, Qt::ControlModifier);

  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[0].text, "Would you like to SAVE this game?");
  EXPECT_NE(dialogs.asked()[1].text.find("could not be saved"), std::string::npos) << dialogs.asked()[1].text;
  EXPECT_NE(dialogs.asked()[1].text.find(".fsav"), std::string::npos) << dialogs.asked()[1].text;
  EXPECT_EQ(programEnds, 0);
  ASSERT_NE(screen->window(), nullptr);
  EXPECT_FALSE(screen->closing());
  EXPECT_TRUE(Paused());

  Click("lblResume"); // and it plays on
  EXPECT_TRUE(GameScreenSetup::GameTimerRunning(*screen));
  EXPECT_TRUE(Timer("multiplier").isActive());
}

TEST_F(LifecycleTest, CtrlXAloneLeavesLikeSaveExit) {
  const struct {
    Qt::KeyboardModifiers modifiers;
    bool leaves;
  } cases[] = {{Qt::NoModifier, false},
               {Qt::ShiftModifier, false},
               {Qt::AltModifier, false},
               {Qt::ControlModifier | Qt::ShiftModifier, false},
               {Qt::ControlModifier | Qt::AltModifier, false},
               {Qt::ControlModifier, true}};
  Open();
  for (const auto& c : cases) {
    dialogs.QueueNo();
    Key(Qt::Key_X, c.modifiers);
    EXPECT_EQ(programEnds, c.leaves ? 1 : 0) << c.modifiers.toInt();
    EXPECT_EQ(dialogs.asked().size(), c.leaves ? 1u : 0u) << c.modifiers.toInt();
  }
  EXPECT_EQ(screen->window(), nullptr);
}

TEST_F(LifecycleTest, AWindowManagerCloseTakesTheSameSteps) {
  Open();
  dialogs.QueueNo();
  window().close();
  EXPECT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(programEnds, 1);
  EXPECT_TRUE(testing::Exists(SettingsPath()));
}

TEST_F(LifecycleTest, NewGameAnsweredNoResumesOnlyARunningGame) {
  Open();
  Tick();
  dialogs.QueueNo();
  Click("lblMain");
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, "Are you sure you want to END this game?");
  EXPECT_EQ(dialogs.asked()[0].title, "End Game?");
  EXPECT_EQ(dialogs.asked()[0].byDefault, DefaultButton::No);
  EXPECT_TRUE(GameScreenSetup::GameTimerRunning(*screen));

  Click("lblpause");
  dialogs.QueueNo();
  Click("lblMain");
  EXPECT_TRUE(Paused());
  EXPECT_EQ(resultsShown, 0);
}

TEST_F(LifecycleTest, NewGameAnsweredYesEndsTheGameWithoutTheSavePrompt) {
  testing::WriteFile(SavedGamePath(), "kept");
  Open();
  Tick();
  dialogs.QueueYes();
  Click("lblMain");
  EXPECT_EQ(resultsShown, 1);
  EXPECT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(screen->window(), nullptr);
  EXPECT_EQ(testing::ReadFile(SavedGamePath()), "kept");
  EXPECT_TRUE(testing::Exists(SettingsPath()));
  EXPECT_TRUE(game().gameEnded);
  EXPECT_EQ(programEnds, 0);
}

TEST_F(LifecycleTest, GameOverHandsOverToTheResultsAndClosesTheWindow) {
  Open();
  vars.savedGameExists = true;
  // A settled cell at (10, 23) blocks the next entry.
  game().board.Paint(10, 23, Rgb(255, 0, 0));
  game().board.Settle(10, 23);
  // Counters no game of this length reaches, each its own, so that a field
  // handed over in another's place shows.
  game().score = 123456;
  game().linesCleared = 78;
  Tick();
  EXPECT_EQ(resultsShown, 1);
  EXPECT_EQ(shownResult, (GameResult{123456, 78, game().level}));
  EXPECT_NE(game().level, 0);
  EXPECT_TRUE(game().gameEnded);
  EXPECT_EQ(screen->window(), nullptr);
  EXPECT_TRUE(dialogs.asked().empty());
  EXPECT_TRUE(testing::Exists(SettingsPath()));
  EXPECT_FALSE(vars.savedGameExists);
  Settle();

  // The next opening is a new game().
  Open();
  EXPECT_EQ(window().windowTitle(), "Falbrik");
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(game().gameEnded);
}

TEST_F(LifecycleTest, GameOverFromTheDropKeyLeavesTheEngineSafely) {
  Open();
  Tick();
  game().board.Paint(10, 23, Rgb(255, 0, 0));
  game().board.Settle(10, 23);
  for (int presses = 0; presses < 40 && screen->window(); ++presses) Key(Qt::Key_Down);
  EXPECT_EQ(resultsShown, 1);
  EXPECT_EQ(screen->window(), nullptr);
  EXPECT_TRUE(game().gameEnded);
  EXPECT_TRUE(dialogs.asked().empty());
  Settle();
}

} // namespace
} // namespace falbrik
