// The hook's body in a build without the benchmarks: no measuring modes.
#include "app/bench_hook.h"

namespace falbrik {

void StartBenchMode(WindowFlow&) {}

} // namespace falbrik
