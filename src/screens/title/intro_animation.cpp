#include "screens/title/intro_animation.h"

#include <limits>

namespace falbrik {

namespace {

constexpr int kFallStep = 30;
constexpr int kCreditDownStep = 5;

// A square falls while its top is above this; from its start it then stops
// 29 twips below it (150, 630, 1110, 1590).
constexpr std::array<int, kIntroSquareCount> kSquareFallsWhileBelow = {121, 121, 121, 601, 1081, 1561};

bool FallSquares(IntroPositions& positions) {
  bool moved = false;
  for (int i = 0; i < kIntroSquareCount; ++i) {
    if (positions.squareTop[i] < kSquareFallsWhileBelow[i]) {
      positions.squareTop[i] += kFallStep;
      moved = true;
    }
  }
  return moved;
}

bool SlideCreditsDown(IntroPositions& positions) {
  bool moved = false;
  for (int i = 0; i < kCreditCount; ++i) {
    if (positions.creditTop[i] < kCredits[i].stopTop) {
      positions.creditTop[i] += kCreditDownStep;
      moved = true;
    }
  }
  return moved;
}

bool SlideCreditsRight(IntroPositions& positions) {
  bool moved = false;
  for (int i = 0; i < kCreditCount; ++i) {
    if (positions.creditLeft[i] < kCreditsGoneLeft) {
      positions.creditLeft[i] += kCredits[i].rightStep;
      moved = true;
    }
  }
  return moved;
}

} // namespace

bool IntroTick(TitleVars& run, IntroPositions& positions) {
  if (run.introTicks > 0) run.introPhase = kIntroSlideDown;
  if (run.introTicks > kCreditsStandUntil) run.introPhase = kIntroSlideRight;

  bool moved = FallSquares(positions);

  // The count only has to tell "more than the standing time" from less, so
  // holding it at its largest value over a very long run loses nothing.
  if (run.introTicks < std::numeric_limits<std::int32_t>::max()) ++run.introTicks;

  if (run.introPhase == kIntroSlideDown) {
    moved = SlideCreditsDown(positions) || moved;
  } else if (run.introPhase == kIntroSlideRight) {
    moved = SlideCreditsRight(positions) || moved;
  }
  return moved;
}

bool IntroAtRest(const TitleVars& run, const IntroPositions& positions) {
  if (run.introTicks <= kCreditsStandUntil) return false;
  for (int i = 0; i < kIntroSquareCount; ++i) {
    if (positions.squareTop[i] < kSquareFallsWhileBelow[i]) return false;
  }
  for (int i = 0; i < kCreditCount; ++i) {
    if (positions.creditLeft[i] < kCreditsGoneLeft) return false;
  }
  return true;
}

} // namespace falbrik
