// The program's measuring modes: the body of its hook (app/bench_hook.h),
// linked into the program when the benchmarks are built.
#include "app/bench_hook.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bench/harness/bench_memory.h"
#include "bench/harness/rest_report.h"
#include "bench/harness/startup_report.h"
#include "app/window_flow.h"
#include "screens/game/game_window.h"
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
  } else if (chosen == "memory") {
    StartMemoryBench();
  } else if (chosen == "intro") {
    const int ticksBefore = flow.titleVars().introTicks;
    QTimer::singleShot(1000, [&flow, ticksBefore] {
      std::printf("intro timer ticks in the first second: %d\n", flow.titleVars().introTicks - ticksBefore);
      std::fflush(stdout);
      std::_Exit(0);
    });
  } else if (chosen.starts_with("rest-") && window != nullptr) {
    // The screens are reached through the player's own steps, once the
    // title window is up.
    if (chosen == "rest-paused") {
      flow.titleScreen().Press(TitleButton::Start);
      flow.gameScreen().PauseGame();
    } else if (chosen == "rest-results") {
      flow.titleScreen().Press(TitleButton::Start);
      flow.gameScreen().GameOver();
    }
    ReportRestAndEnd();
  }
}

} // namespace falbrik
