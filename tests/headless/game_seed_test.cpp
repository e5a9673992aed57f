// Each game draws its pieces from its own seed alone: the same seed gives
// the same pieces whatever was played before, and they are the pieces a
// generator started from that seed has always drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/engine_setup.h"
#include "engine/random.h"
#include "headless/headless_game.h"

namespace falbrik {
namespace {

constexpr int kPieces = 40;

// The next piece's type as each of a new game's first pieces comes in
// (over the empty board, so that no game ends first).
std::vector<int> PiecesDrawn(Engine& engine, std::uint64_t seed) {
  engine.OpenControls();
  engine.NewGame(seed);
  std::vector<int> drawn{engine.state().next.type};
  while (static_cast<int>(drawn.size()) < kPieces) {
    EngineSetup::Coloring(engine);
    drawn.push_back(engine.state().next.type);
  }
  return drawn;
}

TEST(GameSeed, TheSameSeedDrawsTheSamePiecesWhateverWasPlayedBefore) {
  Engine fresh, played;
  HeadlessGame before(99); // a game played to its end first
  before.OpenNew();
  while (!before.state().gameEnded) before.engine.Tick();
  played = before.engine;
  const std::vector<int> first = PiecesDrawn(fresh, 7);
  EXPECT_EQ(PiecesDrawn(played, 7), first);
  EXPECT_NE(PiecesDrawn(played, 8), first);
}

// A replay with --seed draws what it drew when the program had one
// generator, seeded once, for the first game of the run.
TEST(GameSeed, ASeedDrawsWhatAGeneratorStartedFromItDraws) {
  for (const std::uint64_t seed : {0ull, 1ull, 12345ull, 18446744073709551615ull}) {
    Random generator(seed);
    std::vector<int> expected;
    for (int n = 0; n < kPieces; ++n) expected.push_back(static_cast<int>(std::floor(7 * generator.Next())) + 1);
    HeadlessGame game(seed);
    EXPECT_EQ(PiecesDrawn(game.engine, seed), expected) << seed;
  }
}

} // namespace
} // namespace falbrik
