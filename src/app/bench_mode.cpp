#include "app/bench_mode.h"

#include <QEvent>
#include <QObject>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/window_flow.h"
#include "screens/title/title_window.h"

namespace falbrik {

namespace {

// Ends at the first paint of the watched window with the process's costs
// so far, as the bare baseline window does.
class FirstPaintReport : public QObject {
protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    std::printf("startup cpu_ms=%.1f peak_kb=%ld\n", cpuMs, usage.ru_maxrss);
    std::fflush(stdout);
    std::_Exit(0);
  }
};

} // namespace

void StartBenchMode(WindowFlow& flow) {
  const char* mode = std::getenv("FALBRIK_BENCH");
  if (mode == nullptr) return;
  const std::string_view chosen(mode);
  TitleWindow* window = flow.titleScreen().window();
  if (chosen == "startup" && window != nullptr) {
    window->installEventFilter(new FirstPaintReport);
  } else if (chosen == "intro") {
    const int ticksBefore = flow.titleVars().introTicks;
    QTimer::singleShot(1000, [&flow, ticksBefore] {
      std::printf("intro timer ticks in the first second: %d\n", flow.titleVars().introTicks - ticksBefore);
      std::fflush(stdout);
      std::_Exit(0);
    });
  }
}

} // namespace falbrik
