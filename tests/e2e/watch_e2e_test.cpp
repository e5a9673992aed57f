// "falbrik --watch FILE" as a player starts it on a desktop: under xfwm4 at
// the display scale the test runs at (FALBRIK_E2E_SCALE), the watch window
// is a centred screen window without title-bar buttons, plays the record,
// pauses on Space and ends the program on Esc. Pictures of it go to the
// screenshot folder for a person to look at.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>

#include "falbrik_program.h"
#include "storage/game_record.h"
#include "support/scratch_folder.h"
#include "support/screenshots.h"
#include "x_session.h"

namespace falbrik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace falbrik::xdrive;

// Pieces steered to both sides and dropped, so that the board shows a heap.
std::string ARecord() {
  RecordPart part;
  part.seed = 99;
  for (int piece = 0; piece < 8; ++piece) {
    part.runs.push_back({GameEvent::Tick, 2});
    part.runs.push_back({piece % 2 ? GameEvent::Left : GameEvent::Right, static_cast<std::uint32_t>(piece % 4 + 1)});
    part.runs.push_back({GameEvent::Drop, 25});
    part.runs.push_back({GameEvent::Tick, 1});
  }
  part.runs.push_back({GameEvent::Tick, 4000});
  GameRecord record;
  record.parts.push_back(part);
  return GameRecordBytes(record);
}

TEST(WatchWindow, PlaysPausesAndEndsTheProgramUnderTheWindowManager) {
  if (!UnderWindowManager()) GTEST_SKIP() << "a window manager places and decorates the window";
  const QString scale = qEnvironmentVariable("FALBRIK_E2E_SCALE", "1");
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString file = home.filePath("ann.frec");
  testing::WriteFile(file.toStdString(), ARecord());
  QProcessEnvironment extra;
  extra.insert("QT_SCALE_FACTOR", scale);
  extra.insert("ALSOFT_DRIVERS", "null");
  Program program(QStringLiteral(FALBRIK_PROGRAM), home.path(), QStringLiteral("e2eplayer"), extra,
                  {QStringLiteral("--watch"), file});
  const double factor = scale.toDouble();
  const QSize size(static_cast<int>(std::lround(433 * factor)), static_cast<int>(std::lround(603 * factor)));
  const auto window = WaitForWindow(QStringLiteral("Falbrik - watching ann.frec"), size, 30s);
  ASSERT_TRUE(window) << "no watch window of " << size.width() << "x" << size.height();
  const QString actions = Property(*window, "_NET_WM_ALLOWED_ACTIONS").value_or(QString());
  for (const char* action : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_RESIZE"})
    EXPECT_FALSE(actions.contains(action)) << actions.toStdString();
  const QRect area = ClientArea(*window);
  const QSize screen = QGuiApplication::primaryScreen()->size();
  // Centred to within one design pixel, which is `factor` device pixels.
  const int slack = static_cast<int>(std::ceil(factor));
  EXPECT_LE(std::abs(2 * area.x() + area.width() - screen.width()), slack) << area.x();
  EXPECT_LE(std::abs(2 * area.y() + area.height() - screen.height()), slack) << area.y();

  QThread::msleep(6000); // the pieces fall and settle at the game's pace
  ASSERT_TRUE(WaitForFocus(*window, 5s));
  TypeToFocused({"space"});
  const auto paused = WaitForWindow(QStringLiteral("Falbrik - watching ann.frec (paused)"), size, 5s);
  EXPECT_TRUE(paused) << "Space did not pause";
  QThread::msleep(300);
  const QString folder = QString::fromStdString(testing::ScreenshotFolder());
  QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/xfwm4_watch_x" + scale + ".png");
  TypeToFocused({"Escape"});
  EXPECT_TRUE(program.EndsWithin(15000)) << "Esc did not close the watch window and end the program";
}

} // namespace
} // namespace falbrik::e2e

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv); // for the screenshots, on the same display
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
