// The game screen's running costs on a real X server (run it under Xvfb with
// run_game_screen_bench.sh): the process's CPU while a game runs at level 1
// and at the fastest period (45 ms), the board squares repainted per tick
// against the squares that changed, and the time from a key press reaching
// the window to its repaint being scheduled.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/engine_setup.h"
#include "screens/game/game_screen.h"
#include "screens/game/game_screen_setup.h"
#include "screens/game/game_window.h"
#include "sound/fake_sound_player.h"
#include "ui/scripted_dialogs.h"

namespace falbrik {
namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Bench {
  Bench() {
    vars.playerName = "BENCH";
    vars.saveVersion = 4;
    clock.start();
    // Each measurement starts on a fresh game, so no game ends inside one.
    screen.Open(GameStart::NewGame);
    Watch();
  }

  // GAMETIMER lives as long as the screen: it is watched once, however
  // often a game opens.
  void Watch() {
    if (!QTest::qWaitForWindowExposed(screen.window())) std::fprintf(stderr, "the window did not show\n");
    if (watching) return;
    watching = true;
    QObject::connect(Timer("GAMETIMER"), &QTimer::timeout, [this] {
      ++ticks;
      tickTimes.push_back(clock.nsecsElapsed());
    });
  }

  QTimer* Timer(const char* name) { return screen.findChild<QTimer*>(name); }
  SquareField& Board() { return *screen.window()->controls().board; }

  void NewGame() {
    dialogs.QueueYes();
    screen.NewGame(); // answered Yes: the game ends, and a new one opens
    QTest::qWait(50);
    Watch();
  }

  // The program's own event loop: QTest::qWait sleeps between its rounds,
  // which would make the ticks late.
  static void RunEventLoop(std::chrono::milliseconds length) {
    QEventLoop loop;
    QTimer::singleShot(length, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
  }

  // Runs the game on its own timers for the given time and prints what it
  // cost.
  void MeasureRunning(const char* name, std::chrono::milliseconds length, int linesCleared) {
    EngineSetup::State(GameScreenSetup::EngineOf(screen)).linesCleared = static_cast<std::int16_t>(linesCleared);
    EngineSetup::SetScoreInfo(GameScreenSetup::EngineOf(screen)); // the level and period of that line count
    QTest::qWait(100);
    const int period = Timer("GAMETIMER")->interval();
    const long long scheduledBefore = Board().squaresScheduled();
    const long long paintedBefore = Board().squaresPainted();
    ticks = 0;
    tickTimes.clear();
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = CpuSeconds();
    RunEventLoop(length);
    const double cpu = CpuSeconds() - cpuBefore;
    const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const double perTick = ticks ? 1.0 / ticks : 0;
    std::printf("%-22s period %3d ms: CPU %5.2f %% of one core over %.1f s; %d ticks (%.1f expected); "
                "squares per tick: %.2f changed, %.2f repainted\n",
                name, period, 100.0 * cpu / seconds, seconds, ticks, seconds * 1000.0 / period,
                static_cast<double>(Board().squaresScheduled() - scheduledBefore) * perTick,
                static_cast<double>(Board().squaresPainted() - paintedBefore) * perTick);
    const std::vector<double> offsets = SpacingOffsets(period);
    if (!offsets.empty())
      std::printf("%-22s tick spacing off the period: median %.2f ms, at most %.2f ms\n", "",
                  offsets[offsets.size() / 2], offsets.back());
  }

  // How far the time between two ticks is from the period, sorted.
  std::vector<double> SpacingOffsets(int period) const {
    std::vector<double> offsets;
    for (std::size_t n = 1; n < tickTimes.size(); ++n)
      offsets.push_back(std::abs(static_cast<double>(tickTimes[n] - tickTimes[n - 1]) / 1e6 - period));
    std::sort(offsets.begin(), offsets.end());
    return offsets;
  }

  // Sends key presses straight to the window and times each one from its
  // arrival to the return of the handler, by which the repaint of the
  // squares it moved has been scheduled.
  void MeasureKeys(int presses) {
    std::vector<double> micros;
    GameWindow& window = *screen.window();
    for (int n = 0; n < presses; ++n) {
      const int key = (n / 3) % 2 ? Qt::Key_Left : Qt::Key_Right;
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      const long long scheduledBefore = Board().squaresScheduled();
      QElapsedTimer timer;
      timer.start();
      QApplication::sendEvent(&window, &press);
      const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e3;
      if (Board().squaresScheduled() > scheduledBefore) micros.push_back(elapsed);
      QTest::qWait(2); // let the repaint happen between presses
    }
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return;
    auto at = [&](double q) { return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
    std::printf("key press to repaint scheduled: median %.1f us, 99th percentile %.1f us, max %.1f us "
                "(%zu presses that moved the piece)\n",
                at(0.5), at(0.99), micros.back(), micros.size());
  }

  QTemporaryDir home;
  FakeSound sound;
  ScriptedDialogs dialogs;
  PublicVars vars;
  Session session = OpenSession();
  GameScreen screen{{vars, session,
                     [] {
                       return GameSeed{12345, false, {}};
                     },
                     dialogs, sound.Factory(), [] {},
                     [this](const GameResult&, const GameProof&) {
                       QTimer::singleShot(0, [this] { screen.Open(GameStart::NewGame); });
                     }}};
  bool watching = false;
  int ticks = 0;
  QElapsedTimer clock;
  std::vector<qint64> tickTimes;
};

} // namespace
} // namespace falbrik

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const QTemporaryDir home;
  qputenv("FALBRIK_HOME", home.path().toUtf8());
  const auto length = std::chrono::milliseconds(argc > 1 ? std::atoi(argv[1]) : 10000);
  std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));

  falbrik::Bench bench;
  bench.MeasureRunning("level 1", length, 0);
  bench.NewGame();
  bench.MeasureRunning("level 18 (^DIE^)", length / 2, 171);
  bench.NewGame();
  bench.MeasureKeys(600);
  return 0;
}
