#pragma once
// The start-up benchmark's one measurement, shared by the program and the
// bare baseline window so that both report exactly alike: the process's CPU
// time and peak memory so far, printed as one line; then the process ends.

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace falbrik {

[[noreturn]] inline void ReportStartupAndEnd() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
  std::printf("startup cpu_ms=%.1f peak_kb=%ld\n", cpuMs, usage.ru_maxrss);
  std::fflush(stdout);
  std::_Exit(0);
}

} // namespace falbrik
