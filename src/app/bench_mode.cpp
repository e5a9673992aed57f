/*
 * Picks a measuring mode from FALBRIK_BENCH and hangs one callback on the title window's first
 * paint or on a one-second timer; an unknown mode changes nothing.
 */
#include "app/bench_mode.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/startup_report.h"
#include "app/window_flow.h"
#include "screens/title/title_window.h"
#include "ui/first_paint.h"

namespace falbrik {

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
      // _Exit runs no destructors and flushes no streams, so the line is pushed out first.
      std::fflush(stdout);
      std::_Exit(0);
    });
  }
}

} // namespace falbrik
