// The whole program as a player meets it: start, a new game played with the
// arrow keys, Ctrl+X and Yes to the save prompt; start again, continue the
// saved game, resume it and play until the game is over; the result is in
// the score file and the saved game is gone.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <fstream>
#include <sstream>

#include "storage/score_file.h"
#include "falbrik_program.h"
#include "x_session.h"

namespace falbrik::e2e {
namespace {

using namespace std::chrono_literals;

std::string FileText(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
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
    ClickAt(*title, kSetKeysX, kSetKeysY);
    const auto keys = WaitForWindow("Specify Falbrik Keys", kKeysSize, 10s);
    ASSERT_TRUE(keys) << "no key configuration screen";
    Screenshot("e2e_1_keys.png");
    ClickAt(*keys, kCloseWindowX, kCloseWindowY); // the default keys are distinct
    for (int wait = 0; wait < 50 && !WindowGone("Specify Falbrik Keys", kKeysSize); ++wait) QThread::msleep(100);
    EXPECT_TRUE(WindowGone("Specify Falbrik Keys", kKeysSize));
    ClickAt(*title, kStartGameX, kStartGameY);
    const auto game = WaitForWindow(kTitle, kGameSize, 15s);
    ASSERT_TRUE(game) << "no game screen";
    EXPECT_TRUE(WindowGone(kTitle, kTitleSize));
    QThread::msleep(800); // the first piece enters
    TypeKeys(*game, {"Left", "Left", "Up", "Right", "Down", "Down", "Down"});
    Screenshot("e2e_2_game.png");
    TypeKeys(*game, {"ctrl+x"});
    const auto prompt = WaitForWindow("Save Game?", QSize(), 10s);
    ASSERT_TRUE(prompt) << "no save prompt";
    Screenshot("e2e_3_save_prompt.png");
    TypeKeys(*prompt, {"Return"}); // Yes, the default
    ASSERT_TRUE(program.EndsWithin(15000)) << "the program did not end after the save prompt";
  }
  ASSERT_FALSE(FileText(savedGame).empty()) << "no saved game";
  const std::string soundSetting = FileText(settings);
  EXPECT_NE(soundSetting.find("[sound]"), std::string::npos) << soundSetting;
  EXPECT_NE(soundSetting.find("ON=0"), std::string::npos) << soundSetting;

  {
    Program program(ProgramUnderTest(), homeVariable);
    const auto title = WaitForWindow(kTitle, kTitleSize, 30s);
    ASSERT_TRUE(title) << "no title screen on the second start";
    QThread::msleep(1500);
    Screenshot("e2e_4_title_continue.png");
    TypeKeys(*title, {"Return"}); // "Continue Game"
    QThread::msleep(1000);        // the screen opens, then reopens with the saved game
    auto game = WaitForWindow(kResumedTitle, kGameSize, 15s);
    ASSERT_TRUE(game) << "no game screen for the saved game";
    Screenshot("e2e_5_continued_paused.png");
    TypeKeys(*game, {"p"}); // resume

    std::optional<XWindow> results;
    for (int batch = 0; batch < 80 && !results; ++batch) {
      if (!WindowGone(kResumedTitle, kGameSize)) TypeKeys(*game, QStringList(30, "Down"), 4);
      results = WaitForWindow(kTitle, kResultsSize, 200ms);
    }
    ASSERT_TRUE(results) << "the game never ended";
    QThread::msleep(1500); // the first-show step and the first blinks
    Screenshot("e2e_6_results.png");
    EXPECT_TRUE(WindowGone(kResumedTitle, kGameSize));
    TypeKeys(*results, {"ctrl+x"}); // as "Exit"
    ASSERT_TRUE(program.EndsWithin(15000)) << "the program did not end on Ctrl+X";
  }
  EXPECT_FALSE(QFile::exists(savedGame)) << "the finished game is still offered";
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ReadScoresForResults(data.filePath("Falbrik.txt").toStdString(), tables, motd);
  EXPECT_EQ(tables.susers[0], "E2EPLAYER");
  EXPECT_GT(std::stol(tables.scorearray[0]), 0);
  EXPECT_NE(FileText(settings).find("ON=0"), std::string::npos);
}

} // namespace
} // namespace falbrik::e2e

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv); // for the screenshots, on the same display
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
