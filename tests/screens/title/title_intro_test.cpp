// The intro and the blink on the window, the screen created again, and
// pictures of the window for a look.
#include <QDir>
#include <QFontMetrics>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

#include "screens/title/intro_field.h"
#include "title_fixture.h"
#include "ui/twips.h"

namespace falbrik::testing {
namespace {

using ::testing::ElementsAre;

constexpr std::array<int, kIntroSquareCount> kSquareStops = {150, 150, 150, 630, 1110, 1590};
constexpr std::array<int, kCreditCount> kCreditGone = {9000, 9000, 9004, 9003};
constexpr std::array<int, kCreditCount> kCreditStartTops = {-720, -540, -360, -180};

// Runs tmrINTRO's ticks until the screen stops the timer; the number run.
int RunIntroToRest(TitleScreen& screen) {
  int ticks = 0;
  while (screen.introTimerRunning() && ticks < 100000) {
    screen.IntroTick();
    ++ticks;
  }
  return ticks;
}

void SaveShot(QWidget& window, const char* name) {
  const QString path = QDir::current().filePath(QString::fromLatin1(name));
  EXPECT_TRUE(window.grab().save(path, "PNG")) << path.toStdString();
}

TEST_F(TitleTest, IntroComesToRestAndStopsItsTimer) {
  TitleWindow& window = ShowTitle();
  const IntroField& intro = *window.controls().intro;
  for (int tick = 1; tick <= 151; ++tick) Screen().IntroTick();
  EXPECT_THAT(intro.positions().creditTop, ElementsAre(30, 210, 390, 570));

  // Standing credits and fallen squares: nothing to repaint.
  const long long scheduled = intro.repaintsScheduled();
  for (int tick = 152; tick <= 301; ++tick) Screen().IntroTick();
  EXPECT_EQ(intro.repaintsScheduled(), scheduled);

  EXPECT_EQ(301 + RunIntroToRest(Screen()), 2661);
  EXPECT_FALSE(Screen().introTimerRunning());
  EXPECT_EQ(intro.positions().squareTop, kSquareStops);
  EXPECT_EQ(intro.positions().creditLeft, kCreditGone);
  // A tick that still came would move and paint nothing.
  const long long atRest = intro.repaintsScheduled();
  const IntroPositions resting = intro.positions();
  for (int tick = 0; tick < 1000; ++tick) Screen().IntroTick();
  EXPECT_EQ(intro.repaintsScheduled(), atRest);
  EXPECT_EQ(intro.positions(), resting);
  EXPECT_TRUE(Screen().blinkTimerRunning()); // the welcome line goes on blinking
}

TEST_F(TitleTest, WelcomeLineHiddenEveryFourthBlinkTick) {
  TitleWindow& window = ShowTitle();
  std::string seen;
  for (int tick = 1; tick <= 8; ++tick) {
    Screen().BlinkTick();
    seen += window.controls().welcomeLabel->lit() ? 'v' : '-';
  }
  EXPECT_EQ(seen, "vvv-vvv-");
}

// On its own timer the line is shown 540 ms and hidden 180 ms, and Timer1
// wakes only for those changes, not for the ticks between.
TEST_F(TitleTest, TheBlinkTimerWakesOnlyWhenTheLineChanges) {
  TitleWindow& window = ShowTitle();
  auto* timer = Screen().findChild<QTimer*>("Timer1");
  ASSERT_NE(timer, nullptr);
  const WelcomeLine& line = *window.controls().welcomeLabel;
  EXPECT_EQ(timer->interval(), 180);
  ASSERT_TRUE(QTest::qWaitFor([&] { return timer->interval() == 540; }, 5000));
  EXPECT_TRUE(line.lit());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !line.lit(); }, 5000));
  EXPECT_EQ(timer->interval(), 180);
  ASSERT_TRUE(QTest::qWaitFor([&] { return line.lit(); }, 5000));
  EXPECT_EQ(timer->interval(), 540);
}

TEST_F(TitleTest, CreatedAgainTheWholeLoadRunsAndOnlyTheSquaresFall) {
  WriteHomeFile("Falbrik.txt", ScoreFileBytes(ScoreTables::ResultsDesign(), "Welcome back"));
  ShowTitle();
  RunIntroToRest(Screen());
  const std::int32_t ticksSoFar = titleVars_.introTicks;
  Screen().Press(TitleButton::Start);
  FlushDeletes();

  // Meanwhile the key screen saved other keys; then it shows the title again.
  WriteHomeFile("JSMITH.fini", "[keys]\r\nKEYROTATE=87\r\n");
  TitleWindow& second = ShowTitle();
  EXPECT_EQ(dialogs_.asked().size(), 2u);
  EXPECT_EQ(vars_.keys[Binding::Rotate], KeyBinding(87));
  EXPECT_EQ(sound_.PlayerCount(), 2);
  EXPECT_TRUE(sound_.IsHeard(2));
  EXPECT_EQ(titleVars_.introTicks, ticksSoFar);
  const IntroField& intro = *second.controls().intro;
  EXPECT_EQ(intro.positions(), IntroPositions());

  int ticks = 0;
  while (Screen().introTimerRunning() && ticks < 100000) {
    Screen().IntroTick();
    ++ticks;
    ASSERT_THAT(intro.positions().creditTop, ::testing::ElementsAreArray(kCreditStartTops)) << "tick " << ticks;
  }
  EXPECT_EQ(ticks, 2360);
  EXPECT_EQ(intro.positions().squareTop, kSquareStops);
  EXPECT_THAT(events_, ElementsAre("readScores", "openGame", "readScores"));
}

// Each credit is cut to its label's width, as a label's caption is.
TEST_F(TitleTest, EveryCreditFitsItsLabel) {
  const QFontMetrics metrics(ShowTitle().controls().intro->font());
  for (const CreditDesign& credit : kCredits) {
    const QString caption = QString::fromUtf8(credit.caption.data(), static_cast<qsizetype>(credit.caption.size()));
    EXPECT_LE(metrics.horizontalAdvance(caption), TwipsToPixels(credit.width)) << credit.caption;
  }
}

// Pictures for a person to look at: they land beside the test program.
TEST_F(TitleTest, PicturesOfTheWindow) {
  account_ = OsAccount{"falbrikops"};
  SetPlayerVariables({{"NWUSERNAME", "falbrikops"}});
  TitleWindow& window = ShowTitle();
  SaveShot(window, "title_tick0.png");
  for (int tick = 1; tick <= 40; ++tick) Screen().IntroTick();
  SaveShot(window, "title_tick40.png");
  for (int tick = 41; tick <= 200; ++tick) Screen().IntroTick();
  SaveShot(window, "title_tick200.png");
  for (int tick = 201; tick <= 700; ++tick) Screen().IntroTick();
  SaveShot(window, "title_tick700.png");
  RunIntroToRest(Screen());
  SaveShot(window, "title_rest.png");
}

} // namespace
} // namespace falbrik::testing
