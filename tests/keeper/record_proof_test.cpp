// The checks a record played again must pass before its figures enter the
// machine's tables: one row for each way a record is refused, and honest
// games of every shape that must pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keeper/record_proof.h"

namespace falbrik {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr std::uint32_t kAnn = 1001;
constexpr std::uint32_t kZed = 1002;
const EpochTime kNow{milliseconds(1'700'000'000'000)};
const GameResult kReplayed{12345, 67, 7};

// ANN's seeds 11, 12 and 13 were dealt an hour, half an hour and ten minutes
// ago; ZED's 99 an hour ago.
DealtSeeds Dealt() {
  DealtSeeds dealt;
  dealt.Deal(kAnn, 11, kNow - minutes(60));
  dealt.Deal(kZed, 99, kNow - minutes(60));
  dealt.Deal(kAnn, 12, kNow - minutes(30));
  dealt.Deal(kAnn, 13, kNow - minutes(10));
  return dealt;
}

// A part as PlayRecord tells it: its ticks' time, and its densest stretch
// of ticks between the multiplier's marks (at the first level's period
// unless a row says otherwise).
PartPlayed Part(std::uint64_t seed, milliseconds tickTime, int densestTicks = 3,
                milliseconds densestPeriod = milliseconds(480), bool beganWhereSaved = true) {
  return {seed, tickTime, densestTicks, densestPeriod, beganWhereSaved};
}

struct Game {
  GameRecord record;
  RecordPlayed played;
};

// The record of the parts, each continued from the one before, and what
// playing it again told.
Game Played(const std::vector<PartPlayed>& parts, std::optional<GameEnd> end = GameEnd::TopOut) {
  Game game;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    RecordPart part;
    part.seed = parts[k].seed;
    if (k > 0) part.position = "the game as saved";
    part.saved = k + 1 < parts.size();
    game.record.parts.push_back(part);
  }
  game.played.playable = true;
  game.played.end = end;
  game.played.result = kReplayed;
  game.played.parts = parts;
  return game;
}

Game Unplayable() {
  Game game = Played({Part(11, minutes(5))});
  game.played.playable = false;
  game.played.why = "an event follows the game's end";
  return game;
}

// Played again, the parts are not the record's: a fault of the replay is no
// proof either.
Game Mismatched() {
  Game game = Played({Part(11, minutes(1)), Part(12, minutes(1))});
  game.played.parts.pop_back();
  return game;
}

TEST(RecordProof, EachCheckRefusesWithItsOwnReasonAndHonestGamesPass) {
  const std::string notDealt = "a seed of this game was not dealt to this account";
  const std::string tooFast = "this game was played faster than time allows";
  const std::string tooDense = "this game's pieces fell faster than its level allows";
  const struct {
    const char* name;
    Game game;
    std::string refusal; // empty: the replayed figures enter
  } rows[] = {
      {"one part", Played({Part(11, minutes(59))}), ""},
      {"continued once", Played({Part(11, minutes(20)), Part(12, minutes(25))}), ""},
      {"continued twice", Played({Part(11, minutes(20)), Part(12, minutes(15)), Part(13, minutes(9))}), ""},
      {"ended by New Game", Played({Part(11, minutes(3))}, GameEnd::Ended), ""},
      // An hour since the deal allows an hour, a hundredth of it (36 s) and
      // the second of slack.
      {"ticks for all the time since the deal and its slack", Played({Part(11, minutes(60) + seconds(37))}), ""},
      {"the most ticks one second holds at the top level's period",
       Played({Part(11, minutes(1), 23, milliseconds(45))}), ""},
      {"a part without ticks", Played({Part(11, milliseconds(0), 0, milliseconds(0))}), ""},

      {"a seed not dealt", Played({Part(77, minutes(1))}), notDealt},
      {"a seed dealt to another account", Played({Part(99, minutes(1))}), notDealt},
      {"a later part's seed not dealt", Played({Part(11, minutes(1)), Part(99, minutes(1))}), notDealt},
      {"a seed twice", Played({Part(11, minutes(1)), Part(11, minutes(1))}), "this game uses one of its seeds twice"},
      {"a game that never ended", Played({Part(11, minutes(1))}, std::nullopt), "this game did not end"},
      {"the first part faster than the time since its deal",
       Played({Part(11, minutes(60) + seconds(37) + milliseconds(1))}), tooFast},
      {"the parts together faster than the time since the first deal",
       Played({Part(11, minutes(35)), Part(12, minutes(26) + seconds(38))}), tooFast},
      {"a later part faster than the time since its seed was dealt, late",
       Played({Part(11, minutes(10)), Part(13, minutes(10) + seconds(7) + milliseconds(1))}), tooFast},
      {"one tick too many between marks at the top level's period",
       Played({Part(11, minutes(1), 24, milliseconds(45))}), tooDense},
      {"one tick too many between marks at the first level's period, in a later part",
       Played({Part(11, minutes(1)), Part(12, minutes(1), 4, milliseconds(480))}), tooDense},
      {"a continued part not begun where its game was saved",
       Played({Part(11, minutes(1)), Part(12, minutes(1), 3, milliseconds(480), false)}),
       "a continued part did not begin where the game was saved"},
      {"an unplayable record", Unplayable(), "this game does not play again: an event follows the game's end"},
      {"a record of no part", Played({}), "this game has no part"},
      {"a replay whose parts are not the record's", Mismatched(), "this game does not play again part by part"},
  };
  const DealtSeeds dealt = Dealt();
  for (const auto& row : rows) {
    const auto confirmed = ConfirmRecord(row.game.record, row.game.played, kAnn, dealt, kNow);
    if (row.refusal.empty()) {
      ASSERT_TRUE(std::holds_alternative<GameResult>(confirmed))
          << row.name << ": " << std::get<std::string>(confirmed);
      EXPECT_EQ(std::get<GameResult>(confirmed), kReplayed) << row.name;
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(confirmed)) << row.name;
      EXPECT_EQ(std::get<std::string>(confirmed), row.refusal) << row.name;
    }
  }
}

// ZED's record is refused for ANN's seeds as ANN's is for ZED's: only the
// calling account counts, whatever the record says of itself.
TEST(RecordProof, OnlyTheCallingAccountsSeedsCountWhateverTheRecordSays) {
  Game game = Played({Part(11, minutes(1))});
  game.record.account = kAnn;
  const auto confirmed = ConfirmRecord(game.record, game.played, kZed, Dealt(), kNow);
  ASSERT_TRUE(std::holds_alternative<std::string>(confirmed));
  EXPECT_EQ(std::get<std::string>(confirmed), "a seed of this game was not dealt to this account");
}

} // namespace
} // namespace falbrik
