#pragma once
// A watch screen over a fresh tables' folder, with scripted boxes and a
// count of its closings, and a way to play a record to its end at once.

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "screens/watch/watch_screen.h"
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"
#include "ui/scripted_dialogs.h"

namespace falbrik::testing {

struct WatchFixture : ::testing::Test {
  WatchFixture() {
    environment.Set("FALBRIK_HOME", home.path());
    session = SessionOf("ANN");
  }
  ~WatchFixture() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // Every tick's wait cut short, until the record ends or `steps` run out.
  void PlayToTheEnd(int steps = 10'000'000) {
    for (int k = 0; k < steps && watch.phase() == WatchPhase::Playing; ++k) watch.StepTimer();
  }

  TempFolder home;
  ScopedEnvironment environment;
  Session session;
  ScriptedDialogs dialogs;
  int closings = 0;
  WatchScreen watch{WatchScreenServices{session, dialogs, [this] { ++closings; }}};
};

} // namespace falbrik::testing
