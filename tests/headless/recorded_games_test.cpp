// Whole games recorded as the screen plays them, then played again from
// their records, as recorded and as the file carries them: each reaches the
// game's own end, score, lines and level.
#include <gtest/gtest.h>

#include <functional>
#include <variant>
#include <vector>

#include "headless/record_play.h"
#include "recorded_play.h"

namespace falbrik::testing {
namespace {

struct GameCase {
  const char* name;
  std::uint64_t seed;
  std::function<void(RecordedPlay&)> play;
  std::optional<GameEnd> end;
  // For each part, whether it begins where the part before was saved.
  std::vector<bool> beganWhereSaved;
  // The record as "Save / Exit" leaves it, its last part saved.
  bool asSaved = false;
};

void PrintTo(const GameCase& c, std::ostream* out) { *out << c.name; }

GameRecord WrittenAndRead(const GameRecord& record) {
  auto read = ReadGameRecord(GameRecordBytes(record));
  if (const std::string* why = std::get_if<std::string>(&read)) {
    ADD_FAILURE() << "the record does not read back: " << *why;
    return {};
  }
  EXPECT_EQ(std::get<GameRecord>(read), record);
  return std::get<GameRecord>(std::move(read));
}

class RecordedGames : public ::testing::TestWithParam<GameCase> {};

TEST_P(RecordedGames, PlayAgainToTheGamesOwnResult) {
  const GameCase& c = GetParam();
  RecordedPlay made(c.seed);
  c.play(made);
  const GameRecord record = c.asSaved ? made.game().RecordAsSaved() : made.game().record();
  ASSERT_EQ(made.end(), c.end);
  ASSERT_TRUE(made.game().recordWhole());
  const GameResult result{made.state().score, made.state().linesCleared, made.state().level};

  const struct {
    const char* how;
    RecordPlayed played;
  } plays[] = {{"as recorded", PlayRecord(record)}, {"written and read", PlayRecord(WrittenAndRead(record))}};
  for (const auto& [how, played] : plays) {
    SCOPED_TRACE(how);
    ASSERT_TRUE(played.playable) << played.why;
    EXPECT_EQ(played.end, made.end());
    EXPECT_EQ(played.result, result);
    ASSERT_EQ(played.parts.size(), c.beganWhereSaved.size());
    for (std::size_t k = 0; k < played.parts.size(); ++k) {
      const PartPlayed& part = played.parts[k];
      EXPECT_EQ(part.seed, record.parts[k].seed) << "part " << k + 1;
      EXPECT_EQ(part.beganWhereSaved, c.beganWhereSaved[k]) << "part " << k + 1;
      EXPECT_EQ(part.tickTime, made.tickTimes()[k]) << "part " << k + 1;
      // Played as real time brings the multiplier's seconds, no stretch
      // between them holds more ticks than one second can.
      EXPECT_LE(part.densestTicks, TicksInOneSecond(part.densestPeriod)) << "part " << k + 1;
    }
  }
}

// Four rows at once, within one second of the multiplier: the bonus.
void FourRowsAtOnce(RecordedPlay& game) {
  game.Mix(31, 40);
  game.ContinueFrom(32, WellPosition(0, 12), game.game().RecordAsSaved());
  int drops = 0;
  for (StepResult step; !step.settled; ++drops) step = game.Apply(Move::Drop);
  EXPECT_EQ(game.state().linesCleared, 4);
  EXPECT_EQ(game.state().score, 150 * 4 + 2000 + 10 * drops);
  game.MixToTheEnd(33);
}

void ToTheTop(RecordedPlay& game) { game.MixToTheEnd(12); }

void EndedByNewGame(RecordedPlay& game) {
  game.Mix(42, 300);
  game.End();
}

void SavedAndContinuedOnce(RecordedPlay& game) {
  game.Mix(52, 150);
  game.SaveAndContinue(53);
  game.MixToTheEnd(54);
}

void SavedAndContinuedTwice(RecordedPlay& game) {
  game.Mix(62, 150);
  game.SaveAndContinue(63);
  game.Mix(64, 150);
  game.SaveAndContinue(65);
  game.Mix(66, 100);
  game.End();
}

void SavedAgain(RecordedPlay& game) {
  game.Mix(72, 150);
  game.SaveAndContinue(73);
  game.Mix(74, 100);
}

void ToLevel18(RecordedPlay& game) {
  game.PlayToLevel(18);
  ASSERT_EQ(game.state().level, 18);
  game.SaveAndContinue(82);
  game.MixToTheEnd(83);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Games, RecordedGames, ::testing::Values(
    GameCase{"AShortGameToItsTopOut",      11, ToTheTop,               GameEnd::TopOut, {true}},
    GameCase{"FourRowsAtOnceEarnTheBonus", 30, FourRowsAtOnce,         GameEnd::TopOut, {true, false}},
    GameCase{"EndedByNewGame",             41, EndedByNewGame,         GameEnd::Ended,  {true}},
    GameCase{"SavedAndContinuedOnce",      51, SavedAndContinuedOnce,  GameEnd::TopOut, {true, true}},
    GameCase{"SavedAndContinuedTwice",     61, SavedAndContinuedTwice, GameEnd::Ended,  {true, true, true}},
    GameCase{"SavedAgainAndNotEnded",      71, SavedAgain,             std::nullopt,    {true, true}, true},
    GameCase{"ALongGameToLevel18",         81, ToLevel18,              GameEnd::TopOut, {true, true}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace falbrik::testing
