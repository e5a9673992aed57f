// The results screen: creation, the first-show step, the blink, and the
// ways out.
#include <QLabel>
#include <QTest>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "results_fixture.h"
#include "storage/ini_file.h"
#include "storage/saved_game.h"
#include "storage/saved_record.h"
#include "support/accounts.h"

namespace falbrik {
namespace {

using ResultsScreenTest = ResultsFixture;

// Reading from a folder with no score file leaves an empty file behind and the design's tables in
// memory. The helper returns "<missing>" for a file that is not there, so the "" below proves that
// the file was created.
TEST_F(ResultsScreenTest, FirstStartCreatesTheScreenHiddenAndAnEmptyScoreFile) {
  results.ReadScores();
  ASSERT_TRUE(results.isLoaded());
  EXPECT_EQ(screen().window(), nullptr); // nothing is built before it is shown
  EXPECT_EQ(testing::ReadFile(ScorePath()), "");
  EXPECT_EQ(screen().tables(), ScoreTables::ResultsDesign());
  EXPECT_EQ(vars.motd, "");
  EXPECT_FALSE(screen().newHighScoreTimer().isActive());
  EXPECT_FALSE(screen().newHighLinesTimer().isActive());
  EXPECT_EQ(sound.PlayerCount(), 0);
}

// The start-up reads the tables and enters nothing, not even where an
// empty game's 0 would beat a hand-edited row below zero.
TEST_F(ResultsScreenTest, ReadingTheTablesEntersNothing) {
  // The rows run downwards, -1, -2, -3 and so on, so both tables are in order and a result of 0
  // would take the first row of each. A reading that entered an empty game would therefore show.
  ScoreTables below = ScoreTables::ResultsDesign();
  for (int row = 0; row < kTableEntries; ++row) {
    below.score[row] = {-1.0 - row, "LOW"};
    below.lines[row] = {-1.0 - row, "LOW"};
  }
  WriteFileTables(below, "hi");
  // The raw bytes are compared, so a rewrite that parses to the same tables would still be caught
  // if it changed anything in the file.
  const std::string before = testing::ReadFile(ScorePath());
  results.ReadScores();
  EXPECT_EQ(testing::ReadFile(ScorePath()), before);
  EXPECT_FALSE(testing::Exists(ScorePath() + ".lock")); // not even locked
  EXPECT_EQ(screen().tables(), below);
  EXPECT_EQ(vars.motd, "hi");
  EXPECT_FALSE(screen().newHighScoreTimer().isActive());
  EXPECT_FALSE(screen().newHighLinesTimer().isActive());
  EXPECT_FALSE(results.waitingForTables());
}

// GameOver reads the tables first, so the screen exists before the result arrives. The result is
// then entered by the first-show step and not by the load, which is why the captions are still
// zeros until the tick.
TEST_F(ResultsScreenTest, FirstShowStepShowsTheResultEntersItAndPlaysTheEndSound) {
  ResultsScreen& scores = GameOver(700, 12);
  ASSERT_NE(scores.window(), nullptr);
  EXPECT_TRUE(scores.window()->isVisible());
  EXPECT_TRUE(scores.artificialLoadTimer().isActive());
  EXPECT_EQ(scores.artificialLoadTimer().interval(), 1);
  EXPECT_EQ(scores.artificialLoadTimer().timerType(), Qt::PreciseTimer);
  EXPECT_EQ(scores.window()->yourScore().text(), "0000000");
  EXPECT_EQ(scores.window()->yourLines().text(), "000");

  // The step is called by hand. The timer's own shot needs the event loop, which this test does
  // not turn, so the checks before and after the step cannot race with it.
  scores.ArtificialLoadTick();
  EXPECT_EQ(scores.window()->yourScore().text(), "700");
  EXPECT_EQ(scores.window()->yourLines().text(), "12");
  EXPECT_EQ(scores.window()->scoreNumber(0).text(), "700");
  EXPECT_EQ(scores.window()->scoreName(0).text(), "ANN");
  EXPECT_EQ(scores.window()->linesNumber(0).text(), "12");
  EXPECT_EQ(scores.window()->scoreNumber(1).text(), "0000000"); // rows not yet written keep their captions
  EXPECT_EQ(TableCaption(FileTables().score[0]), "700");
  EXPECT_EQ(FileTables().lines[0].name, "ANN");
  // The written file holds the empty second row as the number 0, while the window above still
  // shows that row's designed caption of seven zeros.
  EXPECT_EQ(TableCaption(FileTables().score[1]), "0");
  EXPECT_EQ(sound.Calls(), (std::vector<std::string>{"1 Open " + MusicPath(), "1 Play"}));
  EXPECT_TRUE(sound.IsHeard(1));
  EXPECT_FALSE(scores.artificialLoadTimer().isActive());

  scores.ArtificialLoadTick(); // stopped for good: a stray tick does nothing
  // Still just the Open and the Play of the first step; a second run would have added calls.
  EXPECT_EQ(sound.Calls().size(), 2u);
}

// The step depends on the screen having been shown, not merely loaded. Here the score of 50 stays
// in the fixture's result, because nothing hands it to the screen, and the file stays as empty as
// the reading left it.
TEST_F(ResultsScreenTest, ATickBeforeTheScreenIsShownDoesNothing) {
  results.ReadScores();
  game.score = 50;
  screen().ArtificialLoadTick();
  EXPECT_EQ(testing::ReadFile(ScorePath()), "");
  EXPECT_EQ(sound.PlayerCount(), 0);
}

TEST_F(ResultsScreenTest, TheRealTimerRunsTheFirstShowStep) {
  ResultsScreen& scores = GameOver(30, 1);
  // Waiting turns the event loop, which lets the 1 ms timer fire. The 5000 is an upper limit in
  // milliseconds, and the wait ends as soon as the caption changes.
  EXPECT_TRUE(QTest::qWaitFor([&] { return scores.window()->yourScore().text() == "30"; }, 5000));
}

TEST_F(ResultsScreenTest, SoundOffIsSilentAndExitWritesOne) {
  vars.soundOff = true;
  // Both the saved game and the record beside it are put there first, so that the checks after
  // "Exit" can show that the two are deleted together.
  testing::WriteFile(SavedGamePath(), "4\r\n");
  testing::WriteFile(RecordPathBeside(SavedGamePath()), "its record");
  ResultsScreen& scores = GameOver(70, 2);
  scores.ArtificialLoadTick();
  EXPECT_EQ(sound.PlayerCount(), 0);
  EXPECT_EQ(scores.endSound(), nullptr);

  QTest::mouseClick(&scores.window()->exitButton(), Qt::LeftButton);
  // The value has the opposite sense to its key: "1" under "on" is written when the sound is off,
  // and "0" when it is on. Code that reads or writes this setting must keep to that.
  EXPECT_EQ(GetIniValue("sound", "on", SettingsPath()), "1");
  EXPECT_FALSE(HasSavedGame(SavedGamePath()));
  EXPECT_EQ(testing::ReadFile(SavedGamePath()), "<missing>");
  EXPECT_FALSE(testing::Exists(RecordPathBeside(SavedGamePath())));
  EXPECT_EQ(endProgramCount, 1);
  EXPECT_EQ(playAgainCount, 0);
}

TEST_F(ResultsScreenTest, ExitWithTheSoundOnWritesZero) {
  ResultsScreen& scores = GameOver(0, 0);
  scores.ArtificialLoadTick();
  QTest::mouseClick(&scores.window()->exitButton(), Qt::LeftButton);
  EXPECT_EQ(GetIniValue("sound", "on", SettingsPath()), "0");
  EXPECT_EQ(endProgramCount, 1);
}

// A result of 0 does not beat the 0 of an empty row, so neither table changes and the file is left
// as the start-up reading made it.
TEST_F(ResultsScreenTest, ScoreZeroEntersNothingAndNothingBlinks) {
  ResultsScreen& scores = GameOver(0, 0);
  scores.ArtificialLoadTick();
  EXPECT_FALSE(scores.newHighScoreTimer().isActive());
  EXPECT_FALSE(scores.newHighLinesTimer().isActive());
  EXPECT_EQ(testing::ReadFile(ScorePath()), ""); // never written
}

TEST_F(ResultsScreenTest, TablesAreDecidedIndependently) {
  ScoreTables full = ScoreTables::ResultsDesign();
  // Every score row holds 1000, so 500 finds no place, while the line table is still empty and
  // takes 3 in its first row.
  full.score.fill({1000, "--------"});
  WriteFileTables(full);
  ResultsScreen& scores = GameOver(500, 3);
  scores.ArtificialLoadTick();
  EXPECT_FALSE(scores.newHighScoreTimer().isActive());
  EXPECT_TRUE(scores.newHighLinesTimer().isActive());
  // Entering the lines rewrites the one file that holds both tables, so the score table is
  // compared whole to show that it came through unchanged.
  EXPECT_EQ(FileTables().score, full.score);
  EXPECT_EQ(FileTables().lines[0].name, "ANN");
}

TEST_F(ResultsScreenTest, NoticeBlinksVisibleFirstAtTheSecondTick) {
  ResultsScreen& scores = GameOver(0, 4); // a line count alone
  scores.ArtificialLoadTick();
  const QLabel& notice = scores.window()->newHighLines();
  EXPECT_EQ(scores.newHighLinesTimer().interval(), 600);
  EXPECT_EQ(scores.newHighLinesTimer().timerType(), Qt::PreciseTimer);
  EXPECT_FALSE(scores.blinkLines());
  EXPECT_FALSE(notice.isVisible());
  // The ticks are made by hand, one after another, to record the exact sequence. With an interval
  // of 600 ms the notice first appears about 1200 ms after the timer starts.
  std::vector<bool> seen;
  for (int tick = 0; tick < 4; ++tick) {
    scores.NewHighLinesTick();
    seen.push_back(notice.isVisible());
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
  EXPECT_FALSE(scores.window()->newHighScore().isVisible());
}

TEST_F(ResultsScreenTest, TheRealBlinkTimerShowsTheNotice) {
  ResultsScreen& scores = GameOver(9, 0);
  scores.ArtificialLoadTick();
  EXPECT_FALSE(scores.window()->newHighScore().isVisible());
  // Two real ticks of 600 ms must pass before the notice shows, so the 10000 ms limit leaves ample
  // room on a slow machine.
  EXPECT_TRUE(QTest::qWaitFor([&] { return scores.window()->newHighScore().isVisible(); }, 10000));
}

TEST_F(ResultsScreenTest, AResultEnteredByTheLoadIsNotEnteredTwice) {
  // After "Play Again" the next game over creates the screen afresh: its
  // load enters the result, and the first-show step finds it already there.
  game.score = 800;
  // ShowAtGameOver is called directly because GameOver would read the tables first and so create
  // the screen, and the load would then have no result to enter.
  game.lines = 5;
  results.ShowAtGameOver(game, proof);
  // Checked before the tick, so it can only be the load that wrote the result and started the
  // blink.
  EXPECT_EQ(TableCaption(FileTables().score[0]), "800");
  EXPECT_TRUE(screen().newHighScoreTimer().isActive());
  screen().ArtificialLoadTick();
  const ScoreTables tables = FileTables();
  EXPECT_EQ(tables.score[1].name, "--------");
  EXPECT_EQ(tables.lines[1].name, "--------");
  EXPECT_EQ(screen().window()->scoreName(0).text(), "ANN");
}

TEST_F(ResultsScreenTest, PlayAgainDeletesTheSavedGameAndClosesTheScreenForGood) {
  testing::WriteFile(SavedGamePath(), "4\r\n");
  testing::WriteFile(RecordPathBeside(SavedGamePath()), "its record");
  ResultsScreen& scores = GameOver(40, 2);
  scores.ArtificialLoadTick();
  // The pointer is kept because screen() expects a loaded screen, and after the click there is
  // none. The window itself outlives the click, since its deletion is deferred until the button's
  // handler has returned.
  ResultsWindow* window = scores.window();
  QTest::mouseClick(&window->againButton(), Qt::LeftButton);
  EXPECT_EQ(playAgainCount, 1);
  EXPECT_EQ(endProgramCount, 0);
  EXPECT_EQ(testing::ReadFile(SavedGamePath()), "<missing>");
  EXPECT_FALSE(testing::Exists(RecordPathBeside(SavedGamePath())));
  EXPECT_FALSE(results.isLoaded());
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(scores.newHighScoreTimer().isActive());
  EXPECT_FALSE(scores.newHighLinesTimer().isActive());
  EXPECT_FALSE(window->newHighScore().isVisible());
  // This carries out the deferred deletion. The checks on the old window must come before it, as
  // the pointer may not be used afterwards.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The next game over builds everything afresh.
  game.score = 10;
  results.ShowAtGameOver(game, proof);
  EXPECT_EQ(screen().window()->yourScore().text(), "0000000");
  EXPECT_TRUE(screen().artificialLoadTimer().isActive());
}

TEST_F(ResultsScreenTest, PlayAgainWithoutASavedGameIsNoError) {
  ResultsScreen& scores = GameOver(0, 0);
  scores.PlayAgain();
  EXPECT_EQ(playAgainCount, 1);
}

TEST_F(ResultsScreenTest, CtrlXExitsButCtrlShiftXDoesNot) {
  ResultsScreen& scores = GameOver(0, 0);
  ResultsWindow& window = *scores.window();
  // Only Ctrl alone with X counts: an added Shift or Alt, or no modifier at all, must leave the
  // program running.
  QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
  QTest::keyClick(&window, Qt::Key_X);
  EXPECT_EQ(endProgramCount, 0);
  // The window sees the key before the button that has the focus.
  QTest::keyClick(&window.againButton(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(endProgramCount, 1);
  EXPECT_EQ(playAgainCount, 0);
  // The callback here only counts and closes nothing, so the same window can take a second Ctrl+X
  // and report it again.
  QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(endProgramCount, 2);
}

TEST_F(ResultsScreenTest, EnterPressesPlayAgain) {
  ResultsScreen& scores = GameOver(0, 0);
  QTest::keyClick(&scores.window()->againButton(), Qt::Key_Return);
  EXPECT_EQ(playAgainCount, 1);
  EXPECT_EQ(endProgramCount, 0);
}

TEST_F(ResultsScreenTest, EnterPressesExitWhenExitHasTheFocus) {
  ResultsScreen& scores = GameOver(0, 0);
  ResultsWindow& window = *scores.window();
  // A widget has the focus only while its window is active, so the window is activated and waited
  // for before the button is given the focus.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.exitButton().setFocus();
  ASSERT_TRUE(window.exitButton().hasFocus());
  // Key_Enter with the keypad modifier is the Enter of the number pad, a different key code from
  // the Key_Return of the main keyboard.
  QTest::keyClick(&window.exitButton(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(endProgramCount, 1);
  EXPECT_EQ(playAgainCount, 0);
}

// Alt+F4, or the close button a Wayland window gets: "Exit", its setting
// written and the saved game gone, its failure told over this window.
TEST_F(ResultsScreenTest, TheWindowManagersCloseIsExit) {
  vars.soundOff = true;
  testing::WriteFile(SavedGamePath(), "4\r\n");
  ResultsScreen& scores = GameOver(70, 2);
  scores.ArtificialLoadTick();
  EXPECT_FALSE(scores.window()->close()); // the program ends it, not the window manager
  EXPECT_EQ(GetIniValue("sound", "on", SettingsPath()), "1");
  EXPECT_FALSE(HasSavedGame(SavedGamePath()));
  EXPECT_EQ(endProgramCount, 1);
  EXPECT_EQ(playAgainCount, 0);
  EXPECT_TRUE(told.empty());

  std::filesystem::remove(SettingsPath());
  // A directory in the file's place makes the write fail even for root, whom file permissions
  // would not stop.
  std::filesystem::create_directory(SettingsPath()); // no file can be written there
  scores.window()->close();
  // The program's end is asked for even though the setting could not be written; the failure is
  // told, and does not hold up the exit.
  EXPECT_EQ(endProgramCount, 2);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].rfind("Your sound setting could not be kept.", 0), 0u) << told[0];
}

// Found in use: tables in a place the player may only read showed empty.
// They are shown as they are, and the player hears why no result can enter
// them once a run, not at every reading (start-up, then after each game).
TEST_F(ResultsScreenTest, TablesThePlayerMayOnlyReadAreShownAndWhyNoResultEntersIsToldOnce) {
  if (::geteuid() != 0) GTEST_SKIP() << "playing as another account needs root";
  ScoreTables written = ScoreTables::ResultsDesign();
  written.score[0] = {9000, "ZED"};
  WriteFileTables(written, "hello");
  written = FileTables();                                           // as the file holds it
  ASSERT_EQ(::chmod(folder.path().toStdString().c_str(), 0755), 0); // another account's folder, readable by all
  const int status = testing::RunAsAccount({61001, 61001}, [&] {
    // Two readings in one run, after which exactly one message may have been told. The outcome
    // leaves the lambda as its return value, 0 when both checks hold, with the messages printed to
    // stderr otherwise.
    results.ReadScores();
    results.ReadScores();
    const bool shown = results.tables() == written && vars.motd == "hello";
    const bool toldOnce =
        told.size() == 1 && told[0].rfind("Results cannot be entered in the high-score tables.\r\n\r\n" + ScorePath() +
                                              ": Permission denied",
                                          0) == 0;
    if (!toldOnce) std::fprintf(stderr, "told %zu: %s\n", told.size(), told.empty() ? "" : told[0].c_str());
    return shown && toldOnce ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(FileTables(), written);
}

TEST_F(ResultsScreenTest, WindowIsFixedCentredAndHasNoCloseButton) {
  ResultsScreen& scores = GameOver(0, 0);
  ResultsWindow& window = *scores.window();
  EXPECT_EQ(window.windowTitle(), "Falbrik");
  EXPECT_EQ(window.size(), QSize(794, 455));
  // Equal minimum and maximum sizes are what keep the window from being resized.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMinMaxButtonsHint);
  EXPECT_TRUE(window.againButton().isDefault());
}

TEST_F(ResultsScreenTest, NamesFromTheFileAreShownAsPlainText) {
  ScoreTables tables = ScoreTables::ResultsDesign();
  tables.score[0].name = "<b>BOLD</b>";
  // The 99 puts the name in a row that counts as filled, and the game's own result of 0 enters
  // nothing, so the name is still in the first row when the step fills the captions.
  tables.score[0] = {99, tables.score[0].name};
  WriteFileTables(tables);
  ResultsScreen& scores = GameOver(0, 0);
  scores.ArtificialLoadTick();
  EXPECT_EQ(scores.window()->scoreName(0).text(), "<b>BOLD</b>");
  // text() gives back the raw string whatever the format, so the check above would pass for a
  // label that renders the tags. A QLabel left at its default guesses the format and would show
  // this name in bold.
  EXPECT_EQ(scores.window()->scoreName(0).textFormat(), Qt::PlainText);
}

} // namespace
} // namespace falbrik
