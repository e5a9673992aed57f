/*
 * Drives the title intro tick by tick, without a window or a timer, and checks when each square
 * and credit moves, where it stops and when everything is at rest. TitleVars carries the tick
 * count and the phase, IntroPositions the places, and IntroTick advances both. A fresh pair stands
 * for a first opening; an old count with fresh positions stands for a second one.
 */
#include "screens/title/intro_animation.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace falbrik {
namespace {

constexpr std::array<int, kIntroSquareCount> kSquareStops = {150, 150, 150, 630, 1110, 1590};
constexpr std::array<int, kCreditCount> kCreditStops = {30, 210, 390, 570};
constexpr std::array<int, kCreditCount> kCreditGone = {9000, 9000, 9004, 9003};
// Each credit has 750 to fall from here to its stop, for example from -720 to 30, which over the
// 150 moves expected below averages 5 a move.
constexpr std::array<int, kCreditCount> kCreditStartTops = {-720, -540, -360, -180};

// The ticks (1 = the first) at which each thing moved, over a first opening.
struct MoveLog {
  std::array<std::vector<int>, kIntroSquareCount> squares;
  std::array<std::vector<int>, kCreditCount> creditDown, creditRight;
};

// Compares the positions before and after each tick, so a tick is logged only for a thing that
// changed place. The caller's run and positions are advanced in place and keep their final state
// for further checks.
MoveLog RunFirstOpening(int ticks, TitleVars& run, IntroPositions& positions) {
  MoveLog log;
  for (int tick = 1; tick <= ticks; ++tick) {
    const IntroPositions before = positions;
    IntroTick(run, positions);
    for (int i = 0; i < kIntroSquareCount; ++i) {
      if (positions.squareTop[i] != before.squareTop[i]) log.squares[i].push_back(tick);
    }
    for (int i = 0; i < kCreditCount; ++i) {
      if (positions.creditTop[i] != before.creditTop[i]) log.creditDown[i].push_back(tick);
      if (positions.creditLeft[i] != before.creditLeft[i]) log.creditRight[i].push_back(tick);
    }
  }
  return log;
}

TEST(IntroAnimation, FirstOpeningStopsExactlyWhereDesigned) {
  TitleVars run;
  IntroPositions positions;
  const MoveLog log = RunFirstOpening(4000, run, positions);

  EXPECT_EQ(positions.squareTop, kSquareStops);
  for (int i = 0; i < kIntroSquareCount; ++i) {
    // A tick is logged at most once for each square, so 57 entries running from 1 to 57 mean that
    // no tick was skipped. The size is asserted first because front() and back() need a log that
    // is not empty.
    ASSERT_EQ(log.squares[i].size(), 57u) << "square " << i + 1;
    EXPECT_EQ(log.squares[i].front(), 1);
    EXPECT_EQ(log.squares[i].back(), 57);
  }
  const std::array<std::size_t, kCreditCount> rightMoves = {2360, 1416, 1012, 787};
  for (int i = 0; i < kCreditCount; ++i) {
    SCOPED_TRACE(kCredits[i].caption);
    ASSERT_EQ(log.creditDown[i].size(), 150u);
    EXPECT_EQ(log.creditDown[i].front(), 2); // the first tick finds no tick counted before it
    EXPECT_EQ(log.creditDown[i].back(), 151);
    ASSERT_EQ(log.creditRight[i].size(), rightMoves[i]);
    EXPECT_EQ(log.creditRight[i].front(), 302); // they stand until the count passes 300
    EXPECT_EQ(positions.creditTop[i], kCreditStops[i]);
    EXPECT_EQ(positions.creditLeft[i], kCreditGone[i]);
  }
  EXPECT_EQ(run.introTicks, 4000);
  EXPECT_EQ(run.introPhase, kIntroSlideRight);
}

TEST(IntroAnimation, CreditsStandStillAtTheirStopsUntilTheCountPasses300) {
  TitleVars run;
  IntroPositions positions;
  // Tick 151 is the last step down, so the copy taken next holds the credits at their stops.
  RunFirstOpening(151, run, positions);
  const IntroPositions standing = positions;
  for (int tick = 152; tick <= 301; ++tick) {
    EXPECT_FALSE(IntroTick(run, positions)) << "tick " << tick;
  }
  EXPECT_EQ(positions, standing);
  EXPECT_EQ(positions.creditTop, kCreditStops);
  // This is tick 302, the first to find a count above 300, and something moves again.
  EXPECT_TRUE(IntroTick(run, positions));
}

TEST(IntroAnimation, AtRestNoTickCanChangeAnything) {
  TitleVars run;
  IntroPositions positions;
  int tick = 0;
  while (!IntroAtRest(run, positions)) {
    // The limit ends the test if rest never comes, and the increment inside it is what counts the
    // ticks.
    ASSERT_LT(++tick, 10000);
    IntroTick(run, positions);
  }
  EXPECT_EQ(tick, 2661); // the slowest credit's last step: 302 + 2360 - 1
  const IntroPositions resting = positions;
  for (int more = 0; more < 100000; ++more) ASSERT_FALSE(IntroTick(run, positions));
  EXPECT_EQ(positions, resting);
}

TEST(IntroAnimation, NotAtRestWhileTheCreditsCouldStillSlideDown) {
  IntroPositions stopped;
  stopped.squareTop = kSquareStops;
  stopped.creditLeft = kCreditGone;
  stopped.creditTop = kCreditStartTops; // a second opening's credits, out of sight above
  TitleVars run;
  run.introTicks = 300;
  // At a count of 300 the next tick could still lower credits that are above their stops; at 301
  // it no longer can, and their lefts are already at the end.
  EXPECT_FALSE(IntroAtRest(run, stopped));
  run.introTicks = 301;
  EXPECT_TRUE(IntroAtRest(run, stopped));
}

// A second opening of the screen: the count goes on from the first, so the
// credits, back above the window, slide straight off to the right unseen.
TEST(IntroAnimation, SecondOpeningSquaresFallAgainCreditsStayOutOfSight) {
  TitleVars run;
  run.introTicks = 2661;
  run.introPhase = kIntroSlideRight;
  IntroPositions positions; // a fresh window's places
  int ticks = 0;
  while (!IntroAtRest(run, positions)) {
    ASSERT_LT(++ticks, 10000);
    IntroTick(run, positions);
    for (int i = 0; i < kCreditCount; ++i) ASSERT_EQ(positions.creditTop[i], kCreditStartTops[i]);
  }
  // The count starts past 300, so the slide begins with the first tick: 2661 less the 301 ticks
  // that a first opening spends before it.
  EXPECT_EQ(ticks, 2360);
  EXPECT_EQ(positions.squareTop, kSquareStops);
  EXPECT_EQ(positions.creditLeft, kCreditGone);
}

TEST(IntroAnimation, TheCountNeverOverflows) {
  TitleVars run;
  run.introTicks = std::numeric_limits<std::int32_t>::max() - 1;
  IntroPositions positions;
  // The first tick brings the count to the maximum and the other two must leave it there, since
  // adding one more would be signed overflow.
  for (int tick = 0; tick < 3; ++tick) IntroTick(run, positions);
  EXPECT_EQ(run.introTicks, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(run.introPhase, kIntroSlideRight);
}

TEST(IntroAnimation, CreditCaptionsAreRoleTwoSpacesAndName) {
  const std::array<std::string_view, kCreditCount> roles = {
      "Coding:", "Network Integration:", "Debugging:", "Game Saving:"};
  for (int i = 0; i < kCreditCount; ++i) {
    const std::string_view caption = kCredits[i].caption;
    ASSERT_TRUE(caption.starts_with(roles[i]));
    const std::string_view rest = caption.substr(roles[i].size());
    // The size is checked before the third character is read, which must not be a space, so
    // exactly two separate role and name.
    EXPECT_TRUE(rest.starts_with("  ") && rest.size() > 2 && rest[2] != ' ') << caption;
  }
}

} // namespace
} // namespace falbrik
