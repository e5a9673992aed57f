#pragma once
// The benchmark of a window at rest, shared by the program and the bare
// baseline window so that both measure exactly alike: once the window has
// settled (FALBRIK_BENCH_SETTLE_MS, 3000 by default), the process's CPU time
// over the next FALBRIK_BENCH_SPAN_MS (20000 by default) is printed as one
// line; then the process ends.

#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace falbrik {

namespace rest_report {

inline double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

inline int EnvMs(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

} // namespace rest_report

inline void ReportRestAndEnd() {
  const int settle = rest_report::EnvMs("FALBRIK_BENCH_SETTLE_MS", 3000);
  const int span = rest_report::EnvMs("FALBRIK_BENCH_SPAN_MS", 20000);
  QTimer::singleShot(settle, [span] {
    const double before = rest_report::CpuMs();
    const auto from = std::chrono::steady_clock::now();
    QTimer::singleShot(span, [before, from] {
      const double used = rest_report::CpuMs() - before;
      const double spanMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
      std::printf("rest cpu_ms=%.2f span_ms=%.0f percent=%.4f\n", used, spanMs, 100.0 * used / spanMs);
      std::fflush(stdout);
      std::_Exit(0);
    });
  });
}

} // namespace falbrik
