#include "app/bench_mode.h"

#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/window_flow.h"
#include "screens/title/title_window.h"
#include "ui/first_paint.h"

namespace falbrik {

namespace {

// The process's costs so far, as the bare baseline window reports them.
[[noreturn]] void ReportStartupAndEnd() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
  std::printf("startup cpu_ms=%.1f peak_kb=%ld\n", cpuMs, usage.ru_maxrss);
  std::fflush(stdout);
  std::_Exit(0);
}

} // namespace

void StartBenchMode(WindowFlow& flow) {
  const char* mode = std::getenv("FALBRIK_BENCH");
  if (mode == nullptr) return;
  const std::string_view chosen(mode);
  TitleWindow* window = flow.titleScreen().window();
  if (chosen == "startup" && window != nullptr) {
    OnFirstPaint(*window, ReportStartupAndEnd);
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
