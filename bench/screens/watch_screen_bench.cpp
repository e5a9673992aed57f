// The watch window's running costs on a real X server, beside the game
// screen's (run both with run_game_screen_bench.sh): the process's CPU while
// a record plays at level 1 and at the fastest period (45 ms), and the
// board squares repainted per tick against the squares that changed.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>

#include "engine/engine_setup.h"
#include "headless/headless_game.h"
#include "screens/watch/watch_screen.h"
#include "storage/saved_game.h"
#include "ui/scripted_dialogs.h"

namespace falbrik {
namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A game of gravity alone, long enough to outlast the measurement: from a
// new game, or continued from a position with `linesCleared` lines, so that
// it plays at that line count's level and period.
GameRecord TicksOnly(int linesCleared, int ticks) {
  GameRecord record;
  RecordPart first;
  first.seed = 7;
  if (linesCleared > 0) {
    HeadlessGame game(8);
    game.OpenNew();
    EngineSetup::State(game.engine).linesCleared = static_cast<std::int16_t>(linesCleared);
    EngineSetup::SetScoreInfo(game.engine);
    first.saved = true;
    record.parts.push_back(first);
    RecordPart continued;
    continued.seed = 8;
    continued.position = SavedGameBytes(game.state(), game.traces(), SavedGameMarks{}, "BENCH");
    continued.runs = {{GameEvent::Tick, static_cast<std::uint32_t>(ticks)}};
    record.parts.push_back(continued);
    return record;
  }
  first.runs = {{GameEvent::Tick, static_cast<std::uint32_t>(ticks)}};
  record.parts.push_back(first);
  return record;
}

void RunEventLoop(std::chrono::milliseconds length) {
  QEventLoop loop;
  QTimer::singleShot(length, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void Measure(WatchScreen& watch, const char* name, GameRecord record, std::chrono::milliseconds length) {
  watch.Open(std::move(record), "BENCH", nullptr);
  if (!QTest::qWaitForWindowExposed(watch.window())) std::fprintf(stderr, "the window did not show\n");
  SquareField& board = *watch.window()->controls().board;
  const int period = static_cast<int>(watch.game().tickPeriod.count());
  const long long scheduledBefore = board.squaresScheduled();
  const long long paintedBefore = board.squaresPainted();
  int ticks = 0;
  const auto counted = QObject::connect(&watch.stepTimer(), &QTimer::timeout, [&] { ++ticks; });
  QElapsedTimer wall;
  wall.start();
  const double cpuBefore = CpuSeconds();
  RunEventLoop(length);
  const double cpu = CpuSeconds() - cpuBefore;
  const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
  QObject::disconnect(counted);
  const double perTick = ticks ? 1.0 / ticks : 0;
  std::printf("watch %-16s period %3d ms: CPU %5.2f %% of one core over %.1f s; %d ticks (%.1f expected); "
              "squares per tick: %.2f changed, %.2f repainted%s\n",
              name, period, 100.0 * cpu / seconds, seconds, ticks, seconds * 1000.0 / period,
              static_cast<double>(board.squaresScheduled() - scheduledBefore) * perTick,
              static_cast<double>(board.squaresPainted() - paintedBefore) * perTick,
              watch.phase() == WatchPhase::Playing ? "" : " (the record ended inside)");
  watch.Close();
}

} // namespace
} // namespace falbrik

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const QTemporaryDir home;
  qputenv("FALBRIK_HOME", home.path().toUtf8());
  const auto length = std::chrono::milliseconds(argc > 1 ? std::atoi(argv[1]) : 10000);
  std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
  falbrik::ScriptedDialogs dialogs;
  const falbrik::Session session = falbrik::OpenSession();
  falbrik::WatchScreen watch{{session, dialogs, {}}};
  falbrik::Measure(watch, "level 1", falbrik::TicksOnly(0, 100000), length);
  falbrik::Measure(watch, "level 18 (^DIE^)", falbrik::TicksOnly(171, 100000), length / 2);
  return 0;
}
