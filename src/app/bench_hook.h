#pragma once
// The one place where the program lets the benchmarks in: measuring modes
// for bench/title/startup.sh, chosen by the environment variable
// FALBRIK_BENCH. The benchmark harness (bench/harness) gives this hook its
// body when the benchmarks are built; otherwise it does nothing, and
// without FALBRIK_BENCH the program runs as usual either way.
//   startup: print the CPU time and peak memory at the title window's first
//            paint, then end.
//   memory:  play games as a player would and print the peak memory at each
//            moment (bench/harness/bench_memory.h).
//   intro:   print how many intro timer ticks the first second brought, then end.
//   rest-title, rest-paused, rest-results: the title screen (intro, welcome
//            blink, music), a new game paused at once, or the results screen
//            of a game that ended at once; measured at rest
//            (bench/harness/rest_report.h).

namespace falbrik {

class WindowFlow;

// Call after the flow has started; does nothing unless a mode is chosen.
void StartBenchMode(WindowFlow& flow);

} // namespace falbrik
