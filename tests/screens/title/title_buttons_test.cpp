// The buttons, the keys, and the administrator's message-of-the-day edit.
#include <QTest>

#include <gmock/gmock.h>

#include <filesystem>

#include "storage/app_folder.h"
#include "title_fixture.h"
#include "ui/command_help.h"

namespace falbrik::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(TitleTest, StartGameOpensTheGameAndClosesTheWindow) {
  WriteHomeFile("JSMITH.fsav", "4\r\n");
  QPointer<TitleWindow> window = &ShowTitle();
  window->controls().button(TitleButton::Start)->click();
  EXPECT_THAT(events_, ElementsAre("readScores", "openGame"));
  EXPECT_TRUE(vars_.savedGameExists);
  EXPECT_FALSE(Screen().introTimerRunning());
  EXPECT_FALSE(Screen().blinkTimerRunning());
  FlushDeletes();
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(Screen().window(), nullptr);
}

// The window is built from the button table: each row is a button of its
// name and caption, in the row's place in the tab order, shown unless it is
// for administrators; and the rows' order is the enum's.
TEST_F(TitleTest, EachRowOfTheButtonTableIsAButtonInTabOrder) {
  TitleWindow& window = ShowTitle();
  ASSERT_EQ(window.controls().buttons.size(), TitleButtonRows().size());
  QWidget* previous = nullptr;
  std::size_t index = 0;
  for (const TitleButtonRow& row : TitleButtonRows()) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(static_cast<std::size_t>(row.button), index++);
    QPushButton* button = window.controls().button(row.button);
    EXPECT_EQ(button, window.findChild<QPushButton*>(QString::fromLatin1(row.name.data(), row.name.size())));
    EXPECT_EQ(button->text().toStdString(), row.caption);
    EXPECT_EQ(button->isVisible(), !row.administratorsOnly);
    // Each press is a step of the screen's or a hand-over, never both or neither.
    EXPECT_NE(row.press.step == nullptr, row.press.handOver == nullptr);
    if (previous != nullptr) {
      EXPECT_EQ(previous->nextInFocusChain(), button);
    }
    previous = button;
  }
}

TEST_F(TitleTest, SetKeysLeavesTheTitleOpen) {
  TitleWindow& window = ShowTitle();
  window.controls().button(TitleButton::SetKeys)->click();
  EXPECT_THAT(events_, ElementsAre("readScores", "showKeys"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(Screen().introTimerRunning());
}

TEST_F(TitleTest, CommandsShowsTheCommandHelpAndNothingElse) {
  TitleWindow& window = ShowTitle();
  const PublicVars before = vars_;
  window.controls().button(TitleButton::Commands)->click();
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].kind, DialogKind::Message);
  EXPECT_EQ(dialogs_.asked()[0].title, "Falbrik Commands");
  EXPECT_EQ(dialogs_.asked()[0].text, "  P, Esc = Pause Game\r\n\r\n  Up Arrow = Rotate Block\r\n\r\n"
                                      "  Left & Right Arrows = Move Horizontally\r\n\r\n  Down Arrow = Drop Block");
  EXPECT_EQ(titleVars_.crlf, Value("\r\n"));
  EXPECT_EQ(vars_, before);
  EXPECT_TRUE(Screen().introTimerRunning());
}

TEST_F(TitleTest, ExitAndCtrlXEndTheProgramWritingNothing) {
  WriteHomeFile("JSMITH.fini", "[keys]\r\nKEYROTATE=38\r\n");
  TitleWindow& window = ShowTitle();
  const std::vector<std::string> files = HomeListing();

  window.controls().button(TitleButton::Exit)->click();
  QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier);
  // The window sees the key before the button that has the focus.
  QTest::keyClick(window.controls().button(TitleButton::SetKeys), Qt::Key_X, Qt::ControlModifier);
  EXPECT_THAT(events_, ElementsAre("readScores", "endProgram", "endProgram", "endProgram"));
  EXPECT_EQ(HomeListing(), files);
}

TEST_F(TitleTest, OnlyCtrlAloneWithXEndsTheProgram) {
  TitleWindow& window = ShowTitle();
  const Qt::KeyboardModifiers others[] = {Qt::ControlModifier | Qt::ShiftModifier, Qt::NoModifier,
                                          Qt::ControlModifier | Qt::AltModifier, Qt::ShiftModifier};
  for (const Qt::KeyboardModifiers modifiers : others) {
    QTest::keyClick(&window, Qt::Key_X, modifiers);
    QTest::keyClick(window.controls().button(TitleButton::Start), Qt::Key_X, modifiers);
  }
  EXPECT_THAT(events_, ElementsAre("readScores"));
  EXPECT_TRUE(window.isVisible());
}

TEST_F(TitleTest, EnterPressesTheDefaultButton) {
  TitleWindow& window = ShowTitle();
  // Marked as the default button, as the player sees it (found on a desktop).
  EXPECT_TRUE(window.controls().button(TitleButton::Start)->isDefault());
  for (QPushButton* other :
       {window.controls().button(TitleButton::SetKeys), window.controls().button(TitleButton::Commands),
        window.controls().button(TitleButton::Exit)})
    EXPECT_FALSE(other->isDefault());
  QTest::keyClick(&window, Qt::Key_Return);
  EXPECT_THAT(events_, ElementsAre("readScores", "openGame"));
  FlushDeletes();
  EXPECT_EQ(Screen().window(), nullptr);

  TitleWindow& again = ShowTitle();
  QTest::keyClick(again.controls().button(TitleButton::Start), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_THAT(events_, ElementsAre("readScores", "openGame", "readScores", "openGame"));
}

// As in any dialog, Enter on another button presses that one.
TEST_F(TitleTest, EnterOnAFocusedButtonPressesThatButton) {
  TitleWindow& window = ShowTitle();
  QTest::keyClick(window.controls().button(TitleButton::SetKeys), Qt::Key_Return);
  EXPECT_THAT(events_, ElementsAre("readScores", "showKeys"));
  EXPECT_TRUE(window.isVisible());
}

// Alt+F4, or the close button a Wayland window gets: "Exit", which writes
// nothing, and nothing once a game has started and the window is going.
TEST_F(TitleTest, TheWindowManagersCloseIsExit) {
  WriteHomeFile("JSMITH.fini", "[keys]\r\nKEYROTATE=38\r\n");
  TitleWindow& window = ShowTitle();
  const std::vector<std::string> files = HomeListing();
  EXPECT_FALSE(window.close()); // the program ends it, not the window manager
  EXPECT_THAT(events_, ElementsAre("readScores", "endProgram"));
  EXPECT_EQ(HomeListing(), files);
  EXPECT_TRUE(dialogs_.asked().empty());

  window.controls().button(TitleButton::Start)->click();
  window.close();
  EXPECT_THAT(events_, ElementsAre("readScores", "endProgram", "openGame"));
}

struct AdminCase {
  const char* name;
  const char* nwUserName;
  std::optional<OsAccount> account;
  bool sees;
};

TEST_F(TitleTest, SetMotdOnlyForAnAdministratorWhoseAccountBearsTheName) {
  const AdminCase cases[] = {
      {"login name", "falbrikops", OsAccount{"falbrikops"}, true},
      {"login name in other cases", "FalbrikOps", OsAccount{"FALBRIKOPS"}, true},
      {"a name of two words, which no login name is", "mira QUILLFERN", OsAccount{"mq"}, false},
      {"name taken only from an environment variable", "falbrikops", OsAccount{"jsmith"}, false},
      {"an ordinary player", "jsmith", OsAccount{"jsmith"}, false},
      {"no account entry", "falbrikops", std::nullopt, false},
  };
  for (const AdminCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetPlayerVariables({{"NWUSERNAME", c.nwUserName}});
    account_ = c.account;
    TitleWindow& window = ShowTitle();
    EXPECT_EQ(window.controls().button(TitleButton::SetMotd)->isVisible(), c.sees);
    vars_.motd = "unchanged";
    dialogs_.QueueText(""); // an administrator's blank answer removes the message
    // Even a press that bypasses the hidden button edits nothing for others.
    Screen().Press(TitleButton::SetMotd);
    EXPECT_EQ(dialogs_.asked().size(), c.sees ? 2u : 0u);
    EXPECT_EQ(vars_.motd, c.sees ? "" : "unchanged");
    dialogs_ = ScriptedDialogs();
    Screen().Press(TitleButton::Start);
    FlushDeletes();
  }
}

class MotdTest : public TitleTest {
protected:
  MotdTest() {
    SetPlayerVariables({{"LOGIN", "falbrikops"}});
    account_ = OsAccount{"falbrikops"};
    ScoreTables tables = ScoreTables::ResultsDesign();
    tables.score[0] = {900, "ANN"};
    WriteHomeFile("Falbrik.txt", ScoreFileBytes(tables, "Old news"));
  }
};

TEST_F(MotdTest, TheEditShowsTheMessageAsksForANewOneAndWritesIt) {
  TitleWindow& window = ShowTitle();
  ASSERT_TRUE(window.controls().button(TitleButton::SetMotd)->isVisible());
  dialogs_.QueueText("Tournament, Friday");
  window.controls().button(TitleButton::SetMotd)->click();

  ASSERT_EQ(dialogs_.asked().size(), 3u); // the start-up box, then the edit's two
  const AskedDialog& shown = dialogs_.asked()[1];
  EXPECT_EQ(shown.kind, DialogKind::Message);
  EXPECT_EQ(shown.text, "Old news");
  EXPECT_EQ(shown.title, kApplicationTitle);
  const AskedDialog& input = dialogs_.asked()[2];
  EXPECT_EQ(input.kind, DialogKind::Input);
  EXPECT_EQ(input.text, "Input Message of the Day (blank for none)");
  EXPECT_EQ(input.title, "Message of The Day:");
  EXPECT_EQ(input.preset, "Old news");
  EXPECT_EQ(input.leftTwips, 0);

  EXPECT_EQ(vars_.motd, "Tournament, Friday");
  ScoreTables written = ScoreTables::ResultsDesign();
  std::string motd;
  ReadScoresForResults(AppPath(kScoreFileName), written, motd);
  EXPECT_EQ(motd, "Tournament, Friday");
  EXPECT_EQ(written.score[0].name, "ANN");
  EXPECT_THAT(events_, ElementsAre("readScores"));
}

// Another copy enters a result while the box is open: the message is
// written over the tables as they are then, so that result stays.
TEST_F(MotdTest, AResultEnteredWhileTheBoxIsOpenIsKept) {
  ShowTitle();
  dialogs_.QueueText("fresh, news");
  dialogs_.whileOpen = [&](const AskedDialog& dialog) {
    if (dialog.kind != DialogKind::Input) return;
    ScoreTables tables = ScoreTables::ResultsDesign();
    tables.score[0] = {1900, "BOB"};
    WriteHomeFile("Falbrik.txt", ScoreFileBytes(tables, "Old news"));
  };
  Screen().Press(TitleButton::SetMotd);
  ScoreTables written = ScoreTables::ResultsDesign();
  std::string motd;
  ReadScoresForResults(AppPath(kScoreFileName), written, motd);
  EXPECT_EQ(motd, "fresh, news");
  EXPECT_EQ(written.score[0].name, "BOB");
  EXPECT_EQ(vars_.motd, "fresh, news");
}

TEST_F(MotdTest, AMessageThatCannotBeWrittenIsToldWithTheReasonAndNotTaken) {
  ShowTitle();
  ASSERT_TRUE(std::filesystem::remove(HomeFile("Falbrik.txt")));
  std::filesystem::create_directory(HomeFile("Falbrik.txt")); // nothing can be written at the name
  dialogs_ = ScriptedDialogs();
  dialogs_.QueueText("hello");
  Screen().Press(TitleButton::SetMotd);
  ASSERT_EQ(dialogs_.asked().size(), 3u);
  EXPECT_NE(dialogs_.asked()[2].text.find("The message of the day could not be written."), std::string::npos);
  EXPECT_NE(dialogs_.asked()[2].text.find("Falbrik.txt"), std::string::npos) << dialogs_.asked()[2].text;
  EXPECT_NE(vars_.motd, "hello");
}

// Enter presses the button that has the focus, whichever it is; the
// administrator sees every button.
TEST_F(MotdTest, EnterOnEachFocusedButtonPressesThatButton) {
  const struct {
    const char* button;
    std::vector<std::string> events;
    std::vector<std::string> boxTitles;
  } cases[] = {
      {"Command3", {"showKeys"}, {}},
      {"cmdHOW", {}, {"Falbrik Commands"}},
      {"Command2", {"endProgram"}, {}},
      {"cmdMOTD", {}, {std::string(kApplicationTitle), "Message of The Day:"}},
  };
  TitleWindow& window = ShowTitle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    events_.clear();
    dialogs_ = ScriptedDialogs();
    dialogs_.QueueText("Old news");
    QTest::keyClick(window.findChild<QPushButton*>(c.button), Qt::Key_Return);
    std::vector<std::string> boxTitles;
    for (const AskedDialog& asked : dialogs_.asked()) boxTitles.push_back(asked.title);
    EXPECT_EQ(events_, c.events);
    EXPECT_EQ(boxTitles, c.boxTitles);
  }
  EXPECT_TRUE(window.isVisible());
}

// Cancelling the input box gives the same empty answer as a blank one.
TEST_F(MotdTest, ABlankAnswerRemovesTheMessage) {
  ShowTitle();
  dialogs_.QueueText("");
  Screen().Press(TitleButton::SetMotd);
  EXPECT_EQ(vars_.motd, "");
  Screen().Press(TitleButton::Start);
  FlushDeletes();
  dialogs_ = ScriptedDialogs();
  ShowTitle(); // the next start shows no box
  EXPECT_TRUE(dialogs_.asked().empty());
}

} // namespace
} // namespace falbrik::testing
