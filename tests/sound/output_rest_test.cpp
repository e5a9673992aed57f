// The output's rest, on the real clock with a short tail: it pauses only once
// every voice has ended and the tail has passed, and a starting voice finds
// it running again before its first sample. Waits for the watcher are
// generous; what must never happen early is checked against the clock.
#include "sound/output_rest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace falbrik {
namespace {

using Clock = OutputRest::Clock;
using std::chrono::milliseconds;
using ::testing::ElementsAre;

constexpr milliseconds kTail{40};

class OutputRestTest : public ::testing::Test {
protected:
  // True once the output rests, within `patience`.
  bool RestsWithin(milliseconds patience) const {
    const auto giveUp = Clock::now() + patience;
    while (!rest.Resting() && Clock::now() < giveUp) std::this_thread::sleep_for(milliseconds(2));
    return rest.Resting();
  }
  // Holds that the output runs for as long as the clock is before `until`.
  void ExpectRunningUntil(Clock::time_point until) const {
    while (true) {
      const bool resting = rest.Resting();
      if (Clock::now() >= until) return;
      ASSERT_FALSE(resting) << "rested early";
      std::this_thread::sleep_for(milliseconds(2));
    }
  }

  std::vector<std::string> calls; // only the watcher and the test touch it, under the rest's lock
  OutputRest rest{[this] { calls.push_back("pause"); }, [this] { calls.push_back("resume"); }, kTail};
  const int voiceA = 0, voiceB = 0;
};

TEST_F(OutputRestTest, RestsSoonAfterStartWhenNothingSounds) {
  EXPECT_TRUE(RestsWithin(milliseconds(5000)));
  EXPECT_THAT(calls, ElementsAre("pause"));
}

TEST_F(OutputRestTest, AVoiceWakesTheOutputBeforeItSoundsAndKeepsItToItsEndAndTail) {
  ASSERT_TRUE(RestsWithin(milliseconds(5000)));
  const auto end = Clock::now() + milliseconds(150);
  rest.Sounding(&voiceA, end);
  EXPECT_FALSE(rest.Resting()); // at once, not on the watcher's time
  ExpectRunningUntil(end + kTail);
  EXPECT_TRUE(RestsWithin(milliseconds(5000)));
  EXPECT_THAT(calls, ElementsAre("pause", "resume", "pause"));
}

// A voice paused or stopped early leaves the tail for what was already mixed.
TEST_F(OutputRestTest, AVoiceSilencedEarlyRestsAfterTheTail) {
  rest.Sounding(&voiceA, Clock::now() + std::chrono::hours(1));
  const auto silenced = Clock::now();
  rest.Silent(&voiceA);
  ExpectRunningUntil(silenced + kTail);
  EXPECT_TRUE(RestsWithin(milliseconds(5000)));
}

TEST_F(OutputRestTest, RunsWhileAnyVoiceSounds) {
  const auto longEnd = Clock::now() + milliseconds(200);
  rest.Sounding(&voiceA, Clock::now() + milliseconds(20));
  rest.Sounding(&voiceB, longEnd);
  rest.Silent(&voiceA);
  ExpectRunningUntil(longEnd + kTail);
  EXPECT_TRUE(RestsWithin(milliseconds(5000)));
  // Silencing a voice that already ended, or never sounded, wakes nothing.
  rest.Silent(&voiceB);
  rest.Silent(&voiceA);
  EXPECT_TRUE(rest.Resting());
}

TEST_F(OutputRestTest, ARestartJustBeforeTheEndKeepsTheOutputRunning) {
  ASSERT_TRUE(RestsWithin(milliseconds(5000)));
  rest.Sounding(&voiceA, Clock::now() + milliseconds(30));
  rest.Silent(&voiceA); // a Seek to 0 ...
  const auto end = Clock::now() + milliseconds(100);
  rest.Sounding(&voiceA, end); // ... and Play, as the music restart does
  ExpectRunningUntil(end + kTail);
  EXPECT_TRUE(RestsWithin(milliseconds(5000)));
  EXPECT_THAT(calls, ElementsAre("pause", "resume", "pause"));
}

} // namespace
} // namespace falbrik
