#pragma once
// The start-up benchmark's one measurement, shared by the program and the
// bare baseline window so that both report exactly alike: the process's CPU
// time and peak memory so far, printed as one line; then the process ends.

#include <cstdio>
#include <cstdlib>

#include "bench/harness/process_figures.h"

namespace falbrik {

[[noreturn]] inline void ReportStartupAndEnd() {
  std::printf("startup cpu_ms=%.1f peak_kb=%ld\n", process_figures::CpuMs(), process_figures::PeakKb());
  std::fflush(stdout);
  std::_Exit(0);
}

} // namespace falbrik
