// The watch window at this run's display scale: a record played through its
// ticks, a continued part and its end leaves the window as it would be
// painted afresh, and its look is saved for a person to see.
#include "headless/recorded_play.h"
#include "pictures.h"
#include "watch_fixture.h"

namespace falbrik::testing {
namespace {

using WatchRepaint = WatchFixture;

TEST_F(WatchRepaint, PlayContinuedPartAndEndLeaveNoTrail) {
  RecordedPlay made(51);
  made.Mix(52, 150);
  made.SaveAndContinue(53);
  made.MixToTheEnd(54);
  ASSERT_TRUE(watch.Open(made.game().record(), "ANN", nullptr));
  ShowStill(*watch.window());
  ExpectRepaintedLikeFresh(*watch.window(), "watch_open");
  for (int step = 0; step < 400 && watch.phase() == WatchPhase::Playing && !HasFailure(); ++step) {
    watch.StepTimer();
    FlushRepaints();
    if (step % 10 == 0) ExpectRepaintedLikeFresh(*watch.window(), "watch_" + std::to_string(step));
    if (step == 120) {
      watch.KeyDown({32, 0});
      FlushRepaints();
      SaveLook(*watch.window(), "watch_paused");
      watch.KeyDown({32, 0});
    }
  }
  PlayToTheEnd();
  FlushRepaints();
  ExpectRepaintedLikeFresh(*watch.window(), "watch_end");
  SaveLook(*watch.window(), "watch_end");
}

} // namespace
} // namespace falbrik::testing
