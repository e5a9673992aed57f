// A long headless game under random keys: after every event the board
// invariant holds, and every few hundred events the game is saved and
// restored as the game screen's resume does, and must come back unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/board_invariant.h"
#include "engine/engine_setup.h"
#include "headless/headless_game.h"

namespace falbrik {
namespace {

constexpr long kEvents = 200000;

TEST(Soak, RandomPlayWithSavesAndLoadsKeepsTheBoardWhole) {
  const auto folder = std::filesystem::temp_directory_path() / ("falbrik-soak-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "SOAK.fsav").string();

  HeadlessGame game(7);
  Random keys(8);
  Engine& engine = game.engine;
  GameState& state = EngineSetup::State(game.engine);
  game.OpenNew();
  const int codes[] = {38, 37, 39, 40, 40, 37, 39, 80};
  long games = 0, restores = 0;
  bool ticked = false;

  for (long event = 1; event <= kEvents; ++event) {
    const double r = keys.Next();
    if (r < 0.3) {
      engine.Tick();
      ticked = true;
    } else if (r < 0.32) {
      engine.MultiplierSecond();
    } else {
      game.Key(codes[static_cast<int>(keys.Next() * 8)]);
    }
    if (state.gameEnded) {
      ++games;
      game.OpenNew();
      ticked = false;
      continue;
    }
    const std::string broken = testing::InvariantBreak(state);
    ASSERT_EQ(broken, "") << "after event " << event;

    if (event % 317 == 0) {
      const GameState before = state;
      const MoveTraces tracesBefore = engine.traces();
      ASSERT_TRUE(SaveGame(path, state, engine.traces(), game.marks, game.program.playerName));
      engine.OpenControls(); // the screen closes and opens again
      GameState loading = engine.BeginResume();
      // Fresh traces and marks: all they hold after the load came from the file.
      MoveTraces traces;
      SavedGameMarks marks;
      const FileResult loaded = LoadGame(path, loading, traces, marks);
      ASSERT_TRUE(loaded) << loaded.reason();
      engine.FinishLoad(std::move(loading), traces);
      ++restores;
      GameState expected = before;
      if (!ticked) {
        // A game not yet ticked shows the score's design text; the restore
        // shows the saved score and sets the level and the period from the
        // line count.
        expected.level = 1;
        expected.tickPeriod = std::chrono::milliseconds(480);
        expected.shownScore = state.shownScore;
      }
      ASSERT_TRUE(state == expected) << "restore " << restores << ": score " << state.score << " level " << state.level
                                     << " piece " << state.piece.type << " row " << state.piece.at.row;
      ASSERT_TRUE(engine.traces() == tracesBefore) << "restore " << restores;
      ASSERT_TRUE(marks == game.marks) << "restore " << restores;
    }
  }
  std::filesystem::remove_all(folder);
  EXPECT_GT(games, 10);
  EXPECT_GT(restores, 600);
}

} // namespace
} // namespace falbrik
