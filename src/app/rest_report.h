#pragma once
// The benchmark of a window at rest, shared by the program and the bare
// baseline window so that both measure exactly alike: once the window has
// settled (FALBRIK_BENCH_SETTLE_MS, 3000 by default), over the next
// FALBRIK_BENCH_SPAN_MS (20000 by default), the process's CPU time, the CPU
// time of the X server whose process FALBRIK_BENCH_XSERVER_PID names (the
// drawing the window costs it), and how often the process's threads woke
// are printed as one line; then the process ends.

#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace falbrik {

namespace rest_report {

inline double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// The CPU time of another process, from its /proc entry; 0 when unknown.
inline double ProcessCpuMs(const char* pid) {
  if (pid == nullptr) return 0;
  std::ifstream stat(std::string("/proc/") + pid + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto afterName = line.rfind(')');
  if (afterName == std::string::npos) return 0;
  std::istringstream fields(line.substr(afterName + 2));
  std::string field;
  double ticks = 0;
  // Fields 3.. follow the name; utime and stime are fields 14 and 15.
  for (int number = 3; number <= 15 && fields >> field; ++number)
    if (number >= 14) ticks += std::stod(field);
  return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// How many times this process's threads have been switched in so far.
inline long Wakeups() {
  long switches = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.find("ctxt_switches:") != std::string::npos) switches += std::stol(line.substr(line.find(':') + 1));
  }
  return switches;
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
    const char* xserver = std::getenv("FALBRIK_BENCH_XSERVER_PID");
    const double before = rest_report::CpuMs();
    const double xBefore = rest_report::ProcessCpuMs(xserver);
    const long wakeupsBefore = rest_report::Wakeups();
    const auto from = std::chrono::steady_clock::now();
    QTimer::singleShot(span, [before, xBefore, wakeupsBefore, xserver, from] {
      const double used = rest_report::CpuMs() - before;
      const double xUsed = rest_report::ProcessCpuMs(xserver) - xBefore;
      const long woke = rest_report::Wakeups() - wakeupsBefore;
      const double spanMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
      std::printf("rest cpu_ms=%.2f span_ms=%.0f percent=%.4f xserver_percent=%.4f wakeups_per_s=%.1f\n", used,
                  spanMs, 100.0 * used / spanMs, 100.0 * xUsed / spanMs, 1000.0 * woke / spanMs);
      std::fflush(stdout);
      std::_Exit(0);
    });
  });
}

} // namespace falbrik
