// What PlayRecord finds in a record beside the game's end: the tick time,
// the densest stretch between the multiplier's marks, whether a continued
// part began where its part before was saved, and which records cannot be
// played at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/record_play.h"
#include "recorded_play.h"
#include "storage/saved_game.h"
#include "support/positions.h"

namespace falbrik::testing {
namespace {

using std::chrono::milliseconds;

// The first piece comes in with the first tick, at the opening period; the
// ticks after it fall at level 1's.
constexpr milliseconds kOpening{300}, kLevel1{480};
// A well position at 90 lines is level 9; its four rows make it level 10.
constexpr milliseconds kLevel9{165}, kLevel10{123};

// A record of a short game saved once, then continued from the well
// position at 90 lines with `events`.
GameRecord FromTheWell(std::string_view firstEvents, std::string_view events) {
  return {{}, {}, {Part(5, firstEvents, true), Part(6, events, false, WellPosition(90, 12))}};
}

TEST(PlayRecord, TickTimeAddsThePeriodInForceBeforeEachTick) {
  // Nine drops bring the piece down into the well and the next one part of
  // the way; only the ticks count, each at the period it fell at.
  const RecordPlayed played = PlayRecord(FromTheWell("3tmls2t", "2t9d2t"));
  ASSERT_TRUE(played.playable) << played.why;
  ASSERT_EQ(played.parts.size(), 2u);
  EXPECT_EQ(played.result, (GameResult{played.result.score, 94, 10})) << "the four rows went";
  EXPECT_EQ(played.parts[0].tickTime, kOpening + 4 * kLevel1);
  EXPECT_EQ(played.parts[1].tickTime, 2 * kLevel9 + 2 * kLevel10);
}

struct StretchCase {
  const char* name;
  GameRecord record;
  // The last part's densest stretch.
  int ticks;
  milliseconds period;
};

TEST(PlayRecord, TheDensestStretchIsTheOneFurthestPastWhatASecondHolds) {
  const StretchCase cases[] = {
      {"ClosedByTheMultipliersSecond", {{}, {}, {Part(5, "tm4tm2t")}}, 4, kLevel1},
      {"ClosedByARestart", {{}, {}, {Part(5, "tm2ts5tmt")}}, 5, kLevel1},
      {"ClosedByThePartsEnd", {{}, {}, {Part(5, "tm2tm6t")}}, 6, kLevel1},
      // Four ticks at level 1 and the opening one: within what 300 ms allow.
      {"OpenedByThePartsStartAtItsSmallestPeriod", {{}, {}, {Part(5, "5tmt")}}, 5, kOpening},
      {"NoTicks", {{}, {}, {Part(5, "3l")}}, 0, milliseconds(0)},
      // Eight at 165 ms are one past the seven a second holds; nine at 123 ms
      // are within their nine. The part before has a denser one of its own.
      {"ASlowerStretchFurtherPastWinsOverADenserOneWithin", FromTheWell("tm6t", "8tm9d9t"), 8, kLevel9},
      {"ADenserStretchFurtherPastWinsOverASlowerOneWithin", FromTheWell("tm6t", "7tm9d10t"), 10, kLevel10},
  };
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordPlayed played = PlayRecord(c.record);
    ASSERT_TRUE(played.playable) << played.why;
    EXPECT_EQ(played.parts.back().densestTicks, c.ticks);
    EXPECT_EQ(played.parts.back().densestPeriod, c.period);
  }
  EXPECT_EQ(TicksInOneSecond(kLevel1), 3);
  EXPECT_EQ(TicksInOneSecond(kLevel9), 7);
  EXPECT_EQ(TicksInOneSecond(milliseconds(500)), 3);
}

// The saved game's third field, the score, with `more` added.
std::string ScoreRaised(std::string bytes, int more) {
  const std::size_t start = bytes.find("\r\n", bytes.find("\r\n") + 2) + 2;
  const std::size_t end = bytes.find("\r\n", start);
  const int score = std::stoi(bytes.substr(start, end - start));
  return bytes.replace(start, end - start, std::to_string(score + more));
}

TEST(PlayRecord, AContinuedPartBeginsWhereSavedOnlyWhenItsPositionIsTheGameItsPartBeforeEndedAt) {
  RecordedPlay made(5);
  made.Mix(6, 300);
  const GameState game = made.state();
  const MoveTraces traces = made.game().engine().traces();
  const std::string saved = made.SavedBytes();
  ASSERT_GT(game.score, 0);

  GameState moreSettled = game;
  const int column = moreSettled.board.occupied(1, 1) ? 2 : 1;
  moreSettled.board.Settle(column, 1);
  moreSettled.board.Paint(column, 1, kSettled);
  MoveTraces otherTraces = traces;
  otherTraces.dropPasses = GameNumber<int>(otherTraces.dropPasses == GameNumber<int>(2) ? 1 : 2);
  const struct {
    const char* name;
    std::string position;
    bool beganWhereSaved;
  } cases[] = {
      {"AsTheScreenSavedIt", saved, true},
      {"TheScreensMarksAndNameAside", SavedGameBytes(game, traces, SavedGameMarks{}, "ZED"), true},
      {"TheScoreFieldRaised", ScoreRaised(saved, 1000), false},
      {"ACellMoreSettled", SavedGameBytes(moreSettled, traces, SavedGameMarks{}, "ANN"), false},
      {"AnotherMoveTrace", SavedGameBytes(game, otherTraces, SavedGameMarks{}, "ANN"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GameRecord record{{}, {}, {made.game().RecordAsSaved().parts[0], Part(7, "t", false, c.position)}};
    const RecordPlayed played = PlayRecord(record);
    ASSERT_TRUE(played.playable) << played.why;
    ASSERT_EQ(played.parts.size(), 2u);
    EXPECT_TRUE(played.parts[0].beganWhereSaved);
    EXPECT_EQ(played.parts[1].beganWhereSaved, c.beganWhereSaved);
  }
}

// A new game keeps the traces an earlier game of the run left; the first
// part, saved before its first drop or turn, saved those.
TEST(PlayRecord, ATraceTheFirstPartNeverSetIsTheSavedGames) {
  const MoveTraces leftBefore{.dropPasses = GameNumber<int>(2), .triedOrientation = GameNumber<int>(3)};
  RecordedPlay made(5);
  for (int n = 0; n < 3; ++n) made.Tick();
  const std::string fromTheFirst = SavedGameBytes(made.state(), leftBefore, SavedGameMarks{}, "ANN");
  made.ContinueFrom(6, SavedGameBytes(made.state(), MoveTraces{}, SavedGameMarks{}, "ANN"),
                    made.game().RecordAsSaved());
  for (int n = 0; n < 3; ++n) made.Tick();
  // A later part began from a saved game, whose traces the record holds.
  const std::string fromTheSecond = SavedGameBytes(made.state(), leftBefore, SavedGameMarks{}, "ANN");
  const GameRecord saved = made.game().RecordAsSaved();

  const RecordPlayed first = PlayRecord({{}, {}, {saved.parts[0], Part(7, "t", false, fromTheFirst)}});
  ASSERT_TRUE(first.playable) << first.why;
  EXPECT_TRUE(first.parts[1].beganWhereSaved);
  const RecordPlayed second =
      PlayRecord({{}, {}, {saved.parts[0], saved.parts[1], Part(7, "t", false, fromTheSecond)}});
  ASSERT_TRUE(second.playable) << second.why;
  EXPECT_TRUE(second.parts[1].beganWhereSaved);
  EXPECT_FALSE(second.parts[2].beganWhereSaved);
}

TEST(PlayRecord, ARecordThatCannotHaveBeenPlayedIsRefusedWithWhy) {
  RecordedPlay topOut(7);
  topOut.MixToTheEnd(8);
  ASSERT_EQ(topOut.end(), GameEnd::TopOut);
  const RecordPart toTheTop = topOut.game().RecordAsSaved().parts[0];
  RecordPart oneTickMore = toTheTop;
  AddEvent(oneTickMore, GameEvent::Tick);
  const std::string position = WellPosition(0, 20);

  const struct {
    const char* name;
    GameRecord record;
    bool playable;
    std::string why; // part of the reason
  } cases[] = {
      {"EndedByNewGame", {{}, {}, {Part(5, "3tn")}}, true, ""},
      {"AnEventAfterNewGame", {{}, {}, {Part(5, "3tnt")}}, false, "an event of part 1 follows the game's end"},
      {"EndedAtTheTop", {{}, {}, {toTheTop}}, true, ""},
      {"AnEventAfterTheTopOut", {{}, {}, {oneTickMore}}, false, "an event of part 1 follows the game's end"},
      {"APartAfterTheTopOut",
       {{}, {}, {toTheTop, Part(9, "t", false, position)}},
       false,
       "the game ended in part 1, yet a part continues it"},
      {"AContinuedPart", {{}, {}, {Part(5, "3t", true), Part(9, "t", false, position)}}, true, ""},
      {"APositionOfAnotherVersion",
       {{}, {}, {Part(5, "3t", true), Part(9, "t", false, "3\r\n")}},
       false,
       "the saved game part 2 continues is refused: Sorry, but this file is an incorrect version."},
      {"AnEmptyPosition", {{}, {}, {Part(5, "3t", true), Part(9, "t", false, "")}}, false, "is refused"},
      {"ALaterPartWithoutAPosition",
       {{}, {}, {Part(5, "3t", true), Part(9, "t")}},
       false,
       "part 2 continues no saved game"},
      {"AFirstPartFromAPosition",
       {{}, {}, {Part(5, "t", false, position)}},
       false,
       "the first part begins from a saved game"},
      {"NoPart", {}, false, "the record holds no game"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordPlayed played = PlayRecord(c.record);
    EXPECT_EQ(played.playable, c.playable);
    if (c.playable)
      EXPECT_EQ(played.why, "");
    else
      EXPECT_NE(played.why.find(c.why), std::string::npos) << played.why;
  }
}

} // namespace
} // namespace falbrik::testing
