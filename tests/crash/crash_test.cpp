// Kills a process that keeps rewriting the score file and a saved game at
// random moments; after each kill both files read back whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "generations.h"
#include "storage/saved_game.h"
#include "support/scratch_folder.h"

namespace falbrik {
namespace {

pid_t StartWriter(const std::string& folder, long firstGeneration) {
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string first = std::to_string(firstGeneration);
    execl(CRASH_WRITER, CRASH_WRITER, folder.c_str(), first.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

TEST(Crash, AKilledWriterLeavesEveryFileWholeOldOrNew) {
  const testing::TempFolder scratch;
  const std::filesystem::path folder = scratch.path();
  // A first writer runs until both files exist; how long that took tells
  // how long a writer needs to start, so that every later kill lands while
  // it is writing, on a slow (sanitized) build as on a fast one.
  const auto started = std::chrono::steady_clock::now();
  const pid_t first = StartWriter(folder.string(), 0);
  ASSERT_GT(first, 0);
  while (!HasSavedGame((folder / "CRASH.fsav").string()) &&
         std::chrono::steady_clock::now() - started < std::chrono::seconds(30))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto startup =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  ::kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  ASSERT_TRUE(HasSavedGame((folder / "CRASH.fsav").string())) << "the writer never wrote";

  std::mt19937 random(42);
  std::uniform_int_distribution<long> delayMicroseconds(startup.count(), startup.count() + 30000);

  HeadlessGame resumed(1);

  for (int kill = 0; kill < 200; ++kill) {
    const pid_t writer = StartWriter(folder.string(), (kill + 1) * 100000L);
    ASSERT_GT(writer, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;

    ScoreTables tables = ScoreTables::ResultsDesign();
    std::string motd;
    ReadScoresForResults((folder / "Falbrik.txt").string(), tables, motd);
    ASSERT_EQ(crash::CheckScoreGeneration(tables, motd), "") << "after kill " << kill;
    const std::string game = (folder / "CRASH.fsav").string();
    ASSERT_TRUE(HasSavedGame(game)) << "after kill " << kill; // never lost once written
    resumed.engine.OpenControls();
    GameState saved = resumed.engine.BeginResume();
    MoveTraces traces;
    SavedGameMarks marks;
    const FileResult loaded = LoadGame(game, saved, traces, marks);
    ASSERT_TRUE(loaded) << "after kill " << kill << ": " << loaded.reason();
    resumed.engine.FinishLoad(std::move(saved), traces);
    ASSERT_EQ(crash::CheckGameGeneration(resumed.state()), "") << "after kill " << kill;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      ASSERT_TRUE(name == "Falbrik.txt" || name == "CRASH.fsav" || name.find(".tmp") != std::string::npos ||
                  name.find(".lock") != std::string::npos)
          << "unexpected file " << name;
    }
  }
}

} // namespace
} // namespace falbrik
