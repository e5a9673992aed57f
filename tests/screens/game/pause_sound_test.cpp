// Pausing and resuming, the command help and the game music.
#include "game_fixture.h"
#include "screens/game/music_mode.h"
#include "ui/command_help.h"

namespace falbrik {
namespace {

using PauseTest = GameFixture;

TEST(MusicModeTest, ReadsThePlayersModesAsTheControlNumbersThem) {
  // These are checked while compiling, so a wrong mapping stops the build and the test body has
  // nothing left to do at run time.
  static_assert(MciMode(PlayMode::Stopped) == 525);
  static_assert(MciMode(PlayMode::Playing) == 526);
  static_assert(MciMode(PlayMode::Paused) == 529);
}

TEST_F(PauseTest, EscAndPToggleWithAnyModifier) {
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {{Qt::Key_Escape, Qt::NoModifier},      {Qt::Key_P, Qt::NoModifier},
               {Qt::Key_Escape, Qt::ShiftModifier},   {Qt::Key_P, Qt::ShiftModifier},
               {Qt::Key_Escape, Qt::ControlModifier}, {Qt::Key_P, Qt::ControlModifier},
               {Qt::Key_P, Qt::AltModifier}};
  Open();
  for (const auto& c : cases) {
    // The first press pauses and the second resumes, so each case leaves the game running for the
    // next one and a single Open serves them all.
    Key(c.key, c.modifiers);
    EXPECT_TRUE(Paused()) << c.key << " " << c.modifiers.toInt();
    Key(c.key, c.modifiers);
    EXPECT_FALSE(Paused()) << c.key << " " << c.modifiers.toInt();
    EXPECT_TRUE(GameScreenSetup::GameTimerRunning(*screen));
    EXPECT_TRUE(game().board.squares().at(125).visible);
  }
}

TEST_F(PauseTest, PauseGameAndAboutDoTheSame) {
  for (const char* button : {"lblpause", "lblAbout"}) {
    Open();
    Click(button);
    EXPECT_TRUE(Paused()) << button;
    EXPECT_TRUE(game().previewSquares.at(0).visible);
    EXPECT_FALSE(sound.IsHeard(MusicPlayer()));
    EXPECT_FALSE(Timer("tmrPlay").isActive());
    EXPECT_TRUE(marks().textBuilt);
    // The first button leaves the game paused; a fresh screen lets the second start from a running
    // game again.
    RestartScreen();
  }
}

TEST_F(PauseTest, WhilePausedNoOtherKeyActs) {
  Open();
  // Ticks before the pause put a piece into play, so a key that leaked through would have
  // something to move.
  Tick();
  Tick();
  Key(Qt::Key_P);
  const PublicVars before = vars;
  const SquareGrid boardBefore = game().board.squares();
  // Esc and P are left out because they would resume the game.
  for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space, Qt::Key_Tab}) Key(key);
  EXPECT_EQ(vars, before);
  EXPECT_EQ(game().board.squares(), boardBefore);
  EXPECT_TRUE(Paused());
}

TEST_F(PauseTest, AResumingKeyGoesOnToTheGameKeys) {
  vars.keys[Binding::Left] = 27; // Esc also bound as "left"
  Open();
  Tick();
  Key(Qt::Key_Escape);
  // Read after the pausing press, so the comparison below measures the second press alone: that
  // one press both resumes the game and moves the piece one column left.
  const int column = game().piece.at.column;
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(game().piece.at.column, column - 1);
}

TEST_F(PauseTest, CommandsStopsTheTickWhileOpenAndRestartsOnlyARunningGame) {
  for (bool paused : {false, true}) {
    Open();
    if (paused) Click("lblpause");
    // Set inside the box's callback, so the test fails if no box opens and the expectations in
    // there never run.
    bool checked = false;
    dialogs.whileOpen = [&](const AskedDialog&) {
      EXPECT_FALSE(GameScreenSetup::GameTimerRunning(*screen));
      EXPECT_FALSE(Timer("multiplier").isActive());
      checked = true;
    };
    Click("Label9");
    EXPECT_TRUE(checked);
    // An assertion rather than an expectation, because back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked().back().title, "Falbrik Commands");
    EXPECT_EQ(dialogs.asked().back().text, CommandHelpText());
    EXPECT_EQ(dialogs.asked().back().kind, DialogKind::Message);
    // Closing the help puts back what was there before: the tick runs again if the game was
    // running and stays stopped if it was paused.
    EXPECT_EQ(GameScreenSetup::GameTimerRunning(*screen), !paused);
    EXPECT_EQ(Paused(), paused);
    RestartScreen();
  }
}

TEST_F(PauseTest, SoundTurnedOffWhilePausedStaysOffAfterResume) {
  Open();
  Click("lblpause");
  Click("lblSoundOff");
  EXPECT_TRUE(Shown("lblSoundOn"));
  EXPECT_FALSE(Shown("lblSoundOff"));
  EXPECT_TRUE(vars.soundOff);
  Click("lblResume");
  EXPECT_TRUE(GameScreenSetup::GameTimerRunning(*screen));
  EXPECT_FALSE(sound.IsHeard(MusicPlayer()));
  EXPECT_TRUE(Shown("lblSoundOn"));
  EXPECT_FALSE(Timer("tmrPlay").isActive());
}

TEST_F(PauseTest, SoundTurnedOnWhilePausedStartsTheMusicFromTheBeginningOnResume) {
  vars.soundOff = true;
  Open();
  Click("lblpause");
  Click("lblSoundOn");
  EXPECT_TRUE(Shown("lblSoundOff"));
  EXPECT_FALSE(vars.soundOff);
  EXPECT_FALSE(sound.IsHeard(MusicPlayer()));
  // Drops the calls made so far, so the exact list below holds only what resuming does: rewind
  // first, then play.
  sound.ClearCalls();
  Click("lblResume");
  EXPECT_TRUE(sound.IsHeard(MusicPlayer()));
  const std::string player = std::to_string(MusicPlayer());
  EXPECT_EQ(sound.Calls(), (std::vector<std::string>{player + " Seek 0", player + " Play"}));
  EXPECT_TRUE(Timer("tmrPlay").isActive());
}

TEST_F(PauseTest, ResumingStartsTheMusicFromItsBeginning) {
  Open();
  sound.Advance(std::chrono::seconds(10));
  Click("lblpause");
  // The pause itself leaves the position at 10 s, so the 0 seen after resuming can only come from
  // the resume.
  EXPECT_EQ(sound.PositionOf(MusicPlayer()), std::chrono::seconds(10));
  Click("lblResume");
  EXPECT_EQ(sound.PositionOf(MusicPlayer()), std::chrono::milliseconds(0));
  EXPECT_TRUE(sound.IsHeard(MusicPlayer()));
}

TEST_F(PauseTest, TheMusicRestartsAtEveryMusicTickUnlessTheSoundIsOff) {
  Open();
  sound.Advance(std::chrono::seconds(20));
  screen->OnMusicTimer();
  EXPECT_EQ(sound.PositionOf(MusicPlayer()), std::chrono::milliseconds(0));
  EXPECT_TRUE(sound.IsHeard(MusicPlayer()));

  Click("lblSoundOff");
  // Switching the sound off may itself call the player; clearing here leaves only the tick's calls
  // to be counted.
  sound.ClearCalls();
  screen->OnMusicTimer();
  EXPECT_TRUE(sound.Calls().empty());
}

// Found on a desktop: the music timer ticked during the prompt and did nothing.
TEST_F(PauseTest, WhileTheSavePromptIsOpenTheMusicTimerRunsAndRestartsTheMusic) {
  Open();
  sound.Advance(std::chrono::seconds(30));
  int boxes = 0;
  dialogs.whileOpen = [&](const AskedDialog&) {
    ++boxes;
    EXPECT_FALSE(GameScreenSetup::GameTimerRunning(*screen));
    EXPECT_TRUE(Timer("tmrPlay").isActive());
    // The handler is called directly, since the test's clock does not wait for the timer; the line
    // above checks separately that the timer is active. The music stands at 30 s before this call
    // and at 0 after it.
    screen->OnMusicTimer();
    EXPECT_EQ(sound.PositionOf(MusicPlayer()), std::chrono::milliseconds(0));
    EXPECT_TRUE(sound.IsHeard(MusicPlayer()));
  };
  // The answer has to be queued before the click, because the prompt opens and is answered within
  // it.
  dialogs.QueueNo();
  Click("lblExit");
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(programEnds, 1);
}

// Found on a desktop: the second press of a double-click landed on the label
// that had just taken the first one's place, and undid its action.
TEST_F(PauseTest, ADoubleClickOnASwappingButtonActsOnce) {
  const struct {
    const char* first;
    const char* second;
  } cases[] = {{"lblpause", "lblResume"}, {"lblSoundOff", "lblSoundOn"}};
  Open();
  // The clicks below go to the window at a point, not to a chosen label, so whichever label lies
  // there at that moment receives them. That needs a window really on screen.
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  const auto state = [this] { return std::pair(Paused(), vars.soundOff); };
  for (const auto& c : cases) {
    QLabel& first = Label(c.first);
    // Worked out before the double-click, while the first label is still the one shown; the same
    // point then serves the later single click.
    const QPoint where = first.mapTo(&window(), first.rect().center());
    const auto before = state();
    QTest::mouseDClick(window().windowHandle(), Qt::LeftButton, {}, where);
    EXPECT_TRUE(Shown(c.second) && !Shown(c.first)) << c.first;
    // For the pause label the state goes from (false, false) to (true, false). Had the second
    // press resumed the game, it would be back at (false, false) and this would fail.
    EXPECT_NE(state(), before) << c.first;
    // A later single click on the label now shown acts as ever.
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, where);
    EXPECT_TRUE(Shown(c.first) && !Shown(c.second)) << c.second;
    // Being back at the starting state also lets the next pair begin from a running game with the
    // sound on.
    EXPECT_EQ(state(), before) << c.second;
  }
}

TEST_F(PauseTest, TheMultiplierMarksTheLinesWhilePaused) {
  Open();
  Click("lblpause");
  game().linesCleared = 3;
  // Called by hand because the multiplier's timer is stopped in a paused game; the handler still
  // copies the 3 cleared lines into the mark.
  screen->OnMultiplier();
  EXPECT_EQ(game().linesMark, 3);
}

} // namespace
} // namespace falbrik
