// Each game's seed: where the keeper writes the tables, the one it dealt
// ahead, or a clock seed with the reason none was ready; elsewhere the
// clock's, and the keeper is never asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "stand_in_keeper.h"
#include "tables_client/game_seeds.h"

namespace falbrik {
namespace {

using testing::ReadFile;
using testing::TurnUntil;

constexpr std::uint64_t kClock = 99;

struct GameSeedsTest : ::testing::Test, testing::StandInKeepers {
  // The keepers count each request in the scratch folder's "requests".
  std::string CountingKeeper(const std::string& commands) const {
    return Keeper("keeper", "cat >> requests\n" + commands);
  }
  std::string Requests() const { return ReadFile(folder.File("requests")); }
};

TEST_F(GameSeedsTest, AGameTakesTheDealtSeedReadyOrAClockSeedWithWhyNoneWas) {
  const struct {
    const char* name;
    const char* commands;
    bool askAhead;      // as the title shows
    bool answeredFirst; // the answer is in before the game starts
    std::uint64_t seed;
    bool dealt;
    const char* why;      // words of the reason, or "" for none
    const char* requests; // asked of the keeper once the next has come
  } cases[] = {
      {"ready", "echo 'ok seed 4242'", true, true, 4242, true, "", "deal\ndeal\n"},
      {"still on its way", "sleep 1; echo 'ok seed 4242'", true, false, kClock, false,
       "the score keeper's seed for it was still on its way", "deal\n"},
      {"refused", "echo 'error: the tables are in use'; exit 1", true, true, kClock, false,
       "the score keeper dealt it no seed (The score keeper: the tables are in use)", "deal\ndeal\n"},
      {"an ok that names no seed", "echo ok", true, true, kClock, false, "named no seed", "deal\ndeal\n"},
      {"none asked for", "echo 'ok seed 4242'", false, true, kClock, false,
       "no seed had been asked of the score keeper for it", "deal\n"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(folder.File("requests"));
    const std::string keeper = CountingKeeper(c.commands);
    GameSeeds seeds([] { return kClock; }, [&] { return KeeperTables(keeper); });
    if (c.askAhead) {
      seeds.AskAhead();
      seeds.AskAhead(); // asked again while on its way: asks nothing more
    }
    if (c.answeredFirst) {
      ASSERT_TRUE(TurnUntil([&] { return !seeds.waiting(); })) << c.name;
    }
    const GameSeed taken = seeds.Take();
    EXPECT_EQ(taken.seed, c.seed) << c.name;
    EXPECT_EQ(taken.dealt, c.dealt) << c.name;
    if (*c.why == '\0') {
      EXPECT_EQ(taken.why, "") << c.name;
    } else {
      EXPECT_NE(taken.why.find(c.why), std::string::npos) << c.name << ": " << taken.why;
    }
    ASSERT_TRUE(TurnUntil([&] { return !seeds.waiting(); })) << c.name;
    EXPECT_EQ(Requests(), c.requests) << c.name;
  }
}

// The seed on its way when a game started is the next game's: it is not
// asked for again, and one seed serves one game.
TEST_F(GameSeedsTest, ASeedThatCameLateServesTheNextGameOnce) {
  const std::string keeper = CountingKeeper("sleep 0.3; echo \"ok seed $(wc -l < requests)\"");
  GameSeeds seeds([] { return kClock; }, [&] { return KeeperTables(keeper); });
  seeds.AskAhead();
  EXPECT_FALSE(seeds.Take().dealt);
  ASSERT_TRUE(TurnUntil([&] { return !seeds.waiting(); }));
  const GameSeed second = seeds.Take();
  EXPECT_TRUE(second.dealt);
  EXPECT_EQ(second.seed, 1u);
  ASSERT_TRUE(TurnUntil([&] { return !seeds.waiting(); }));
  const GameSeed third = seeds.Take();
  EXPECT_EQ(third.seed, 2u);
  EXPECT_TRUE(third.dealt);
}

TEST_F(GameSeedsTest, WhereThisProgramWritesTheTablesEveryGamePlaysFromTheClockUntold) {
  const std::string keeper = CountingKeeper("echo 'ok seed 4242'");
  GameSeeds seeds([] { return kClock; }, [&] { return TablesPlace{folder.File("Falbrik.txt"), {}, ""}; });
  seeds.AskAhead();
  for (int game = 0; game < 2; ++game) {
    const GameSeed taken = seeds.Take();
    EXPECT_EQ(taken.seed, kClock);
    EXPECT_FALSE(taken.dealt);
    EXPECT_EQ(taken.why, "");
    EXPECT_FALSE(seeds.waiting());
  }
  EXPECT_EQ(Requests(), "<missing>");
}

} // namespace
} // namespace falbrik
