/*
 * Steps through the program on a timer, choosing each action from the window that is showing at
 * that moment. Each step sends at most one key, pressed and released, to a modal box first, then
 * to the game, results or title window. Counters kept between steps mark the moments to report and
 * decide when the run ends.
 */
#include "bench/harness/bench_memory.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include "bench/harness/process_figures.h"

#include "screens/game/game_window.h"
#include "screens/results/results_window.h"
#include "screens/title/title_window.h"

namespace falbrik {

namespace {

constexpr int kStepMs = 15;
constexpr int kTitleMs = 4000;   // the title music plays meanwhile
constexpr int kResultsMs = 1500; // the results sound plays meanwhile

void Report(const char* moment) {
  std::printf("memory moment=%s peak_kb=%ld now_kb=%ld\n", moment, process_figures::PeakKb(), process_figures::NowKb());
  std::fflush(stdout);
}

void Press(QWidget& target, int key) {
  // sendEvent bypasses Qt's own routing of keys to the focused child, so that child is looked up
  // here; without one, the window itself gets the key.
  QWidget* receiver = target.focusWidget() != nullptr ? target.focusWidget() : &target;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(receiver, &press);
  QApplication::sendEvent(receiver, &release);
}

template <typename Window>
Window* Shown() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = dynamic_cast<Window*>(widget); window != nullptr && window->isVisible()) return window;
  return nullptr;
}

class MemoryRun : public QObject {
public:
  MemoryRun() : games_(process_figures::PositiveEnv("FALBRIK_BENCH_GAMES", 5)) {
    timer_.callOnTimeout(this, [this] { Step(); });
    timer_.start(kStepMs);
  }

private:
  void Step() {
    elapsed_ += kStepMs;
    // Checked first because the window behind a modal box can still be visible and would otherwise
    // get the key.
    if (QWidget* box = QApplication::activeModalWidget()) {
      Press(*box, Qt::Key_Return); // the name for a new best score
    } else if (GameWindow* game = Shown<GameWindow>()) {
      if (!inGame_) inGame_ = true, ++gamesStarted_;
      Press(*game, Qt::Key_Down);
    } else if (ResultsWindow* results = Shown<ResultsWindow>()) {
      if (inGame_) {
        inGame_ = false;
        // Restarts the wait: 1500 ms at 15 ms a step is 100 steps, counted in timer steps, so late
        // timeouts stretch it.
        since_ = elapsed_;
        if (gamesStarted_ == 1) Report("first_game");
        if (gamesStarted_ == games_) Report("last_game");
      }
      if (elapsed_ - since_ < kResultsMs) return;
      // Comes before the exit test so that a run of one game still prints this line.
      if (gamesStarted_ == 1 && !resultsReported_) Report("first_results"), resultsReported_ = true;
      if (gamesStarted_ == games_) std::_Exit(0);
      Press(*results, Qt::Key_Return); // Play Again
      since_ = elapsed_;
    } else if (TitleWindow* title = Shown<TitleWindow>()) {
      if (elapsed_ < kTitleMs) return;
      Report("title");
      Press(*title, Qt::Key_Return); // Start New Game
    }
  }

  QTimer timer_;
  const int games_;
  int gamesStarted_ = 0;
  bool inGame_ = false;
  bool resultsReported_ = false;
  long elapsed_ = 0;
  long since_ = 0;
};

} // namespace

void StartMemoryBench() { new MemoryRun(); } // lives until the process ends

} // namespace falbrik
