#pragma once
// The program's one pseudo-random generator: uniform values in [0, 1),
// seeded once per run (from the clock by the program, by hand in tests).

#include <cstdint>
#include <random>

namespace falbrik {

class Random {
public:
  explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  // A seed from the wall clock, for the one seeding at start-up.
  static std::uint64_t ClockSeed();
  // The next value r, 0 <= r < 1.
  double Next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
  std::mt19937_64 engine_;
};

} // namespace falbrik
