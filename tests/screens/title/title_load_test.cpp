// The load sequence: its order, the message of the day, the greeting, the
// music, the timers and the saved game.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <QTemporaryDir>

#include <filesystem>

#include "text/text_encoding.h"
#include "storage/app_folder.h"
#include "storage/player_name.h"
#include "title_fixture.h"

namespace falbrik::testing {
namespace {

using ::testing::ElementsAre;

std::string ScoreFileWithMotd(const std::string& motd) { return ScoreFileBytes(ScoreTables::ResultsDesign(), motd); }

constexpr const char* kSettingsSoundOff = "[keys]\r\nKEYROTATE=65\r\nKEYLEFT=66\r\nKEYRIGHT=67\r\nKEYDROP=68\r\n"
                                          "[sound]\r\nON=1\r\n";

TEST_F(TitleTest, LoadRunsItsStepsInOrderAndShowsTheWindowLast) {
  WriteHomeFile("Falbrik.txt", ScoreFileWithMotd("Servers down at noon"));
  WriteHomeFile("JSMITH.fini", kSettingsSoundOff);
  bool boxChecked = false;
  dialogs_.whileOpen = [&](const AskedDialog&) {
    // The tables and the settings are read, nothing after the box has run.
    TitleWindow* window = Screen().window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_THAT(events_, ElementsAre("readScores"));
    EXPECT_TRUE(vars_.soundOff);
    EXPECT_EQ(vars_.saveVersion, 4);
    EXPECT_TRUE(window->controls().welcomeLabel->text().isEmpty());
    EXPECT_TRUE(sound_.Calls().empty());
    EXPECT_FALSE(Screen().introTimerRunning());
    EXPECT_FALSE(Screen().blinkTimerRunning());
    boxChecked = true;
  };

  TitleWindow& window = ShowTitle();

  ASSERT_TRUE(boxChecked);
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].kind, DialogKind::Message);
  EXPECT_EQ(dialogs_.asked()[0].text, "Servers down at noon");
  EXPECT_EQ(dialogs_.asked()[0].title, "Message of The Day:");
  EXPECT_EQ(vars_.playerName, "JSMITH");
  EXPECT_EQ(vars_.keys[Binding::Rotate], KeyBinding(65));
  EXPECT_EQ(vars_.keys[Binding::Drop], KeyBinding(68));
  EXPECT_EQ(window.controls().welcomeLabel->text().toStdString(), "Welcome, JSMITH");
  // The title music plays although the player turned the sound off.
  EXPECT_THAT(sound_.Calls(), ElementsAre("1 Open " + SoundPath("Music1.wav"), "1 Play"));
  EXPECT_TRUE(Screen().introTimerRunning());
  EXPECT_EQ(Screen().introTimerInterval(), 1);
  EXPECT_TRUE(Screen().blinkTimerRunning());
  EXPECT_EQ(titleVars_.blinkCount, 4);
  EXPECT_EQ(window.controls().button(TitleButton::Start)->text().toStdString(), "Start New Game");
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.objectName().toStdString(), "Falbrik2");
  EXPECT_EQ(window.windowTitle().toStdString(), "Falbrik");
}

TEST_F(TitleTest, NoBoxForAnEmptyMessageOfTheDay) {
  for (const bool fileExists : {false, true}) {
    SCOPED_TRACE(fileExists ? "file with an empty message" : "no score file yet");
    if (fileExists) WriteHomeFile("Falbrik.txt", ScoreFileWithMotd(""));
    ShowTitle();
    Screen().Press(TitleButton::Start);
    FlushDeletes();
    EXPECT_TRUE(dialogs_.asked().empty());
  }
  // The first reading created the score file.
  EXPECT_NE(ReadHomeFile("Falbrik.txt"), "<missing>");
}

TEST_F(TitleTest, MessageOfTheDayOncePerCreation) {
  WriteHomeFile("Falbrik.txt", ScoreFileWithMotd("Hello, players"));
  TitleWindow& first = ShowTitle();
  Screen().Show(); // already open: only brought forward
  EXPECT_EQ(Screen().window(), &first);
  EXPECT_EQ(dialogs_.asked().size(), 1u);

  Screen().Press(TitleButton::Start);
  FlushDeletes();
  ASSERT_EQ(Screen().window(), nullptr);
  ShowTitle();
  ASSERT_EQ(dialogs_.asked().size(), 2u);
  EXPECT_EQ(dialogs_.asked()[1].text, "Hello, players");
  EXPECT_THAT(events_, ElementsAre("readScores", "openGame", "readScores"));
}

// FALBRIK_HOME naming a folder that is not there was noticed only when a
// result could not be entered: the start-up says so, once a run although
// the title screen is created again after each game.
TEST_F(TitleTest, AMissingFolderNamedByFalbrikHomeIsToldAtStartUpOnce) {
  const std::string missing = home_.path().toStdString() + "/mistyped";
  environment_.Set("FALBRIK_HOME", missing.c_str());
  environment_.Set("XDG_DATA_HOME", (home_.path().toStdString() + "/own").c_str());
  ShowTitle();
  Screen().Press(TitleButton::Start);
  FlushDeletes();
  ShowTitle();
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].text, "The high-score tables cannot be read or kept.\r\n\r\nFALBRIK_HOME names " +
                                          missing + ", a folder that does not exist.");
  EXPECT_FALSE(std::filesystem::exists(missing)); // the player's choice is not made for them
}

struct SavedGameCase {
  const char* name;
  std::optional<std::string> file; // nothing: no file at all
  bool exists;
  const char* caption;
};

TEST_F(TitleTest, ContinueGameOnlyForANonEmptySavedGame) {
  const SavedGameCase cases[] = {
      {"no saved game", std::nullopt, false, "Start New Game"},
      {"empty saved game", std::string(), false, "Start New Game"},
      {"saved game", std::string("4\r\n"), true, "Continue Game"},
  };
  for (const SavedGameCase& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(QString::fromStdString(HomeFile("JSMITH.fsav")));
    if (c.file) WriteHomeFile("JSMITH.fsav", *c.file);
    vars_.savedGameExists = !c.exists;
    TitleWindow& window = ShowTitle();
    EXPECT_EQ(vars_.savedGameExists, c.exists);
    EXPECT_EQ(window.controls().button(TitleButton::Start)->text().toStdString(), c.caption);
    Screen().Press(TitleButton::Start);
    ASSERT_FALSE(starts_.empty());
    EXPECT_EQ(starts_.back(), c.exists ? GameStart::Continue : GameStart::NewGame);
    FlushDeletes();
  }
}

TEST_F(TitleTest, TheMusicStartsOnceTheWindowHasBeenPainted) {
  Screen().Show();
  EXPECT_TRUE(sound_.Calls().empty()); // the window comes first
  ShowTitle();                         // paints the open window
  EXPECT_THAT(sound_.Calls(), ElementsAre("1 Open " + SoundPath("Music1.wav"), "1 Play"));
}

TEST_F(TitleTest, TitleMusicPlaysWhateverTheSoundSetting) {
  for (const char* on : {"0", "1"}) {
    SCOPED_TRACE(on);
    WriteHomeFile("JSMITH.fini", std::string("[keys]\r\nKEYROTATE=38\r\n[sound]\r\nON=") + on + "\r\n");
    sound_.ClearCalls();
    ShowTitle();
    EXPECT_EQ(vars_.soundOff, std::string(on) == "1");
    ASSERT_EQ(sound_.Calls().size(), 2u);
    EXPECT_TRUE(sound_.Calls()[1].ends_with(" Play"));
    EXPECT_TRUE(sound_.IsHeard(sound_.PlayerCount()));
    Screen().Press(TitleButton::Start);
    // The music ends with the window.
    EXPECT_FALSE(sound_.IsHeard(sound_.PlayerCount()));
    FlushDeletes();
  }
}

struct NameCase {
  const char* name;
  std::initializer_list<std::pair<const char*, const char*>> variables;
  const char* welcome;
};

// Who the player is, as the greeting and the file names show it.
TEST_F(TitleTest, PlayerNameFromTheEnvironment) {
  const NameCase cases[] = {
      {"NWUSERNAME first", {{"NWUSERNAME", " jSmith "}, {"LOGIN", "other"}}, "Welcome, JSMITH"},
      {"LOGIN next", {{"LOGIN", "kate"}, {"USERNAME", "other"}}, "Welcome, KATE"},
      {"USERNAME next", {{"USERNAME", "lee"}, {"USER", "other"}}, "Welcome, LEE"},
      {"Linux's USER when the three are empty", {{"NWUSERNAME", ""}, {"USER", "mo"}, {"LOGNAME", "x"}}, "Welcome, MO"},
      {"then LOGNAME", {{"LOGNAME", "nia"}}, "Welcome, NIA"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetPlayerVariables(c.variables);
    TitleWindow& window = ShowTitle();
    EXPECT_EQ(window.controls().welcomeLabel->text().toStdString(), c.welcome);
    Screen().Press(TitleButton::Start);
    FlushDeletes();
  }
}

// A session whose variables name nobody plays under the account's login
// name: greeted by it, its files named after it, never ".fini".
TEST_F(TitleTest, NobodyNamedPlaysUnderTheLoginName) {
  const std::optional<OsAccount> account = CurrentAccount();
  ASSERT_TRUE(account);
  const std::string login = UpperCase(account->loginName);
  SetPlayerVariables({});
  TitleWindow& window = ShowTitle();
  EXPECT_EQ(window.controls().welcomeLabel->text().toStdString(), "Welcome, " + login);
  EXPECT_EQ(vars_.playerName, login);
  Screen().Press(TitleButton::Start);
  FlushDeletes();
}

// A variable holding only blanks names nobody, so the next one is looked at.
TEST_F(TitleTest, ANameOfSpacesGivesWayToTheNextVariable) {
  SetPlayerVariables({{"NWUSERNAME", "   "}, {"LOGIN", "kate"}});
  EXPECT_EQ(ShowTitle().controls().welcomeLabel->text().toStdString(), "Welcome, KATE");
}

TEST_F(TitleTest, SettingsAndSavedGameAreThePlayersOwn) {
  SetPlayerVariables({{"USER", "kate"}});
  WriteHomeFile("KATE.fini", kSettingsSoundOff);
  WriteHomeFile("KATE.fsav", "4\r\n");
  WriteHomeFile("JSMITH.fsav", "");
  TitleWindow& window = ShowTitle();
  EXPECT_TRUE(vars_.soundOff);
  EXPECT_EQ(window.controls().button(TitleButton::Start)->text().toStdString(), "Continue Game");
}

// Tables in a folder the group shares, and a data folder of the player's
// that another account's link stands in for: the player hears why no
// settings or saved games can be kept before the title appears.
TEST_F(TitleTest, APlayerWhoseOwnFolderIsNotTheirsIsToldWhy) {
  ::chmod(home_.path().toUtf8().constData(), 02775);
  QTemporaryDir dataHome;
  const std::string elsewhere = dataHome.path().toStdString() + "/elsewhere";
  std::filesystem::create_directory(elsewhere);
  std::filesystem::create_directory_symlink(elsewhere, dataHome.path().toStdString() + "/falbrik");
  environment_.Set("XDG_DATA_HOME", dataHome.path().toUtf8().constData());

  ShowTitle();

  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_NE(dialogs_.asked()[0].text.find("Your settings and saved games cannot be kept"), std::string::npos);
  EXPECT_NE(dialogs_.asked()[0].text.find("is a symbolic link, not a folder of your own"), std::string::npos)
      << dialogs_.asked()[0].text;
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

} // namespace
} // namespace falbrik::testing
