#pragma once
// The benchmark of a window at rest, shared by the program and the bare
// baseline window so that both measure exactly alike: once the window has
// settled (FALBRIK_BENCH_SETTLE_MS, 3000 by default), over the next
// FALBRIK_BENCH_SPAN_MS (20000 by default), the process's CPU time, the CPU
// time of the X server whose process FALBRIK_BENCH_XSERVER_PID names (the
// drawing the window costs it), and how often the process's threads woke
// are printed as one line; then the process ends.

#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/harness/process_figures.h"

namespace falbrik {

inline void ReportRestAndEnd() {
  const int settle = process_figures::PositiveEnv("FALBRIK_BENCH_SETTLE_MS", 3000);
  const int span = process_figures::PositiveEnv("FALBRIK_BENCH_SPAN_MS", 20000);
  QTimer::singleShot(settle, [span] {
    const char* xserver = std::getenv("FALBRIK_BENCH_XSERVER_PID");
    const double before = process_figures::CpuMs();
    const double xBefore = process_figures::ProcessCpuMs(xserver);
    const long wakeupsBefore = process_figures::Wakeups();
    const auto from = std::chrono::steady_clock::now();
    QTimer::singleShot(span, [before, xBefore, wakeupsBefore, xserver, from] {
      const double used = process_figures::CpuMs() - before;
      const double xUsed = process_figures::ProcessCpuMs(xserver) - xBefore;
      const long woke = process_figures::Wakeups() - wakeupsBefore;
      const double spanMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
      std::printf("rest cpu_ms=%.2f span_ms=%.0f percent=%.4f xserver_percent=%.4f wakeups_per_s=%.1f\n", used, spanMs,
                  100.0 * used / spanMs, 100.0 * xUsed / spanMs, 1000.0 * woke / spanMs);
      std::fflush(stdout);
      std::_Exit(0);
    });
  });
}

} // namespace falbrik
