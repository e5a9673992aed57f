// "falbrik --watch": the watch window alone, on a name's best-score game or
// a record file; the run ends when it closes, or at once, told why, when
// there is nothing to watch.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>

#include "app/window_flow.h"
#include "headless/recording_game.h"
#include "screens/watch/watch_window.h"
#include "sound/fake_sound_player.h"
#include "storage/table_record_names.h"
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"
#include "ui/scripted_dialogs.h"

namespace falbrik {
namespace {

// Each test gets a scratch home holding one short recorded game twice, once under ANN's kept score
// record name and once as a plain file, plus a junk file. The tests pass a name or path to the
// flow, then compare the window, the boxes asked and the count of endings with what they were
// before.
class WatchStartTest : public ::testing::Test {
public:
  WatchStartTest() {
    environment.Set("FALBRIK_HOME", home.path());
    RecordingGame game;
    game.engine().OpenControls();
    game.NewGame(5);
    for (int k = 0; k < 50; ++k) game.Tick();
    game.End();
    std::filesystem::create_directory(home.File("Falbrik.records"));
    // The test asks for "ann" in lower case, so finding this file also shows that the case typed
    // does not matter.
    testing::WriteFile(home.File("Falbrik.records/" + *KeptRecordFileName(KeptTable::Score, "ANN")),
                       GameRecordBytes(game.record()));
    testing::WriteFile(home.File("plain.frec"), GameRecordBytes(game.record()));
    testing::WriteFile(home.File("junk.frec"), "no record at all\n");
  }
  // Runs before the members are destroyed, so windows awaiting deferred deletion go while the
  // flow, dialogs and sound still exist.
  ~WatchStartTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  testing::TempFolder home;
  testing::ScopedEnvironment environment;
  ScriptedDialogs dialogs;
  FakeSound sound;
  int ended = 0;
  // Declared last so that it is destroyed first: it holds on to the members above, and its
  // callback writes to `ended`.
  WindowFlow flow{dialogs, sound.Factory(), [this] { ++ended; }};
};

TEST_F(WatchStartTest, ANameWithARecordOrAFileOpensTheWindowAloneUntilItCloses) {
  for (const std::string& what : {std::string("ann"), home.File("plain.frec")}) {
    SCOPED_TRACE(what);
    const int before = ended;
    ASSERT_TRUE(flow.StartWatching(what));
    ASSERT_NE(flow.watchScreen().window(), nullptr);
    EXPECT_TRUE(flow.watchScreen().window()->isVisible());
    EXPECT_EQ(flow.titleScreen().window(), nullptr) << "no other screen opens";
    EXPECT_EQ(ended, before);
    // No events are processed before the next check, so the run must end within this call.
    flow.watchScreen().KeyDown({27, 0});
    EXPECT_EQ(ended, before + 1) << "closing it ends the run";
  }
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(WatchStartTest, NothingToWatchIsToldPlainlyAndEndsTheRun) {
  const struct {
    std::string what;
    const char* says;
  } cases[] = {
      {"zed", "The game of ZED cannot be watched: no record of it is kept"},
      {home.File("junk.frec"), "not a game record"},
      {home.File("missing.frec"), "there is no such file"},
  };
  // One flow serves all three cases, so `ended` goes from 0 to 3 and asked() keeps earlier boxes;
  // back() is the newest.
  for (const auto& c : cases) {
    const int before = ended;
    EXPECT_FALSE(flow.StartWatching(c.what)) << c.what;
    ASSERT_FALSE(dialogs.asked().empty()) << c.what;
    EXPECT_NE(dialogs.asked().back().text.find(c.says), std::string::npos) << dialogs.asked().back().text;
    EXPECT_EQ(flow.watchScreen().window(), nullptr) << c.what;
    EXPECT_EQ(ended, before + 1) << c.what;
  }
}

} // namespace
} // namespace falbrik
