#pragma once
// Adding points to a score: scores saturate at the 32-bit limits instead of
// overflowing, whatever adds to them (a cleared row, the four-line bonus, a
// press of the drop key).

#include <cmath>
#include <cstdint>
#include <limits>

namespace falbrik {

inline constexpr std::int32_t kScoreMax = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t kScoreMin = std::numeric_limits<std::int32_t>::min();

inline std::int32_t AddPoints(std::int32_t score, double points) {
  if (std::isnan(points)) return score;
  const double sum = static_cast<double>(score) + points;
  if (sum >= kScoreMax) return kScoreMax;
  if (sum <= kScoreMin) return kScoreMin;
  return static_cast<std::int32_t>(sum);
}

} // namespace falbrik
