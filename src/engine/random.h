#pragma once
// A game's pseudo-random generator: uniform values in [0, 1), started anew
// from each game's seed, so that the seed alone gives a game's pieces.

#include <cstdint>
#include <random>

namespace falbrik {

class Random {
public:
  explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  // A seed from the wall clock, for a game whose seed nobody dealt.
  static std::uint64_t ClockSeed();
  // The next value r, 0 <= r < 1.
  double Next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
  std::mt19937_64 engine_;
};

} // namespace falbrik
