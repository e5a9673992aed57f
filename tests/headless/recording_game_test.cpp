// RecordingGame: each command reaches the engine and stands in the record
// as its event, nothing is recorded once the game has ended, and a
// continued game's record goes on from the one saved beside it.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "headless/game_events.h"
#include "headless/recording_game.h"
#include "recorded_play.h"

namespace falbrik::testing {
namespace {

struct CommandCase {
  const char* name;
  std::function<void(RecordingGame&)> command;
  GameEvent event;
};

const CommandCase kCommands[] = {
    {"Tick", [](RecordingGame& game) { game.Tick(); }, GameEvent::Tick},
    {"MultiplierSecond", [](RecordingGame& game) { game.MultiplierSecond(); }, GameEvent::MultiplierSecond},
    {"Rotate", [](RecordingGame& game) { game.Apply(Move::Rotate); }, GameEvent::Rotate},
    {"Left", [](RecordingGame& game) { game.Apply(Move::Left); }, GameEvent::Left},
    {"Right", [](RecordingGame& game) { game.Apply(Move::Right); }, GameEvent::Right},
    {"Drop", [](RecordingGame& game) { game.Apply(Move::Drop); }, GameEvent::Drop},
    {"NoMove", [](RecordingGame& game) { game.Apply(std::nullopt); }, GameEvent::OtherKey},
    {"MultiplierRestart", [](RecordingGame& game) { game.MultiplierRestart(); }, GameEvent::MultiplierRestart},
    {"End", [](RecordingGame& game) { game.End(); }, GameEvent::End},
};

// A game a few ticks in, its piece in play, from `seed`.
void BeginGame(RecordingGame& game, std::uint64_t seed) {
  game.engine().OpenControls();
  game.NewGame(seed);
  for (int n = 0; n < 3; ++n) game.Tick();
}

TEST(RecordingGame, EachCommandReachesTheEngineAndIsRecordedAsItsEvent) {
  for (const CommandCase& c : kCommands) {
    SCOPED_TRACE(c.name);
    RecordingGame recording;
    Engine bare;
    BeginGame(recording, 5);
    bare.OpenControls();
    bare.NewGame(5);
    for (int n = 0; n < 3; ++n) bare.Tick();
    RecordPart expected = recording.record().parts.back();
    c.command(recording);
    c.command(recording);
    Take(bare, c.event);
    Take(bare, c.event);
    EXPECT_EQ(recording.state(), bare.state());
    EXPECT_EQ(recording.engine().traces(), bare.traces());
    // Twice in a row, unless the first ended the game.
    AddEvent(expected, c.event);
    if (c.event != GameEvent::End) AddEvent(expected, c.event);
    EXPECT_EQ(recording.record().parts.back(), expected);
  }
}

TEST(RecordingGame, NothingIsRecordedOnceTheGameHasEnded) {
  RecordedPlay topOut(7);
  topOut.MixToTheEnd(8);
  ASSERT_EQ(topOut.end(), GameEnd::TopOut);
  RecordedPlay ended(9);
  ended.Mix(10, 50);
  ended.End();
  ASSERT_EQ(ended.end(), GameEnd::Ended);
  ASSERT_EQ(ended.game().record().parts.back().runs.back(), (EventRun{GameEvent::End, 1}));

  for (RecordedPlay* game : {&topOut, &ended}) {
    const GameRecord before = std::as_const(*game).game().record();
    for (const CommandCase& c : kCommands) c.command(game->game());
    EXPECT_EQ(game->game().record(), before);
  }
}

TEST(RecordingGame, TheRecordAsSavedEndsItsLastPartSavedAndLeavesTheRecordAsItWas) {
  RecordingGame game;
  BeginGame(game, 3);
  const GameRecord before = game.record();
  const GameRecord saved = game.RecordAsSaved();
  ASSERT_EQ(saved.parts.size(), 1u);
  EXPECT_TRUE(saved.parts[0].saved);
  EXPECT_EQ(saved.parts[0].runs, before.parts[0].runs);
  EXPECT_EQ(game.record(), before);
  EXPECT_FALSE(game.record().parts[0].saved);
}

struct ContinuedCase {
  const char* name;
  std::optional<GameRecord> earlier;
  bool whole;
};

TEST(RecordingGame, AContinuedGameGoesOnFromTheRecordSavedBesideIt) {
  GameRecord saved{"ANN", 1000, {Part(21, "3tm2d", true), Part(22, "5t", true, "4\r\n")}};
  GameRecord notSaved = saved;
  notSaved.parts.back().saved = false;
  const ContinuedCase cases[] = {
      {"NoRecordCame", std::nullopt, false},
      {"TheLastPartWasNotSaved", notSaved, false},
      {"ARecordOfNoParts", GameRecord{}, false},
      {"TheRecordOfTheSavedGame", saved, true},
  };
  for (const ContinuedCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingGame game;
    BeginGame(game, 23); // the record's own events, which the continued game replaces
    game.NewGame(24);
    game.Continued("the position's bytes", c.earlier);
    EXPECT_EQ(game.recordWhole(), c.whole);
    GameRecord expected = c.whole ? saved : GameRecord{};
    expected.parts.push_back(Part(24, "", false, "the position's bytes"));
    EXPECT_EQ(game.record(), expected);

    // Its events go into the new part, and a new game begins a record anew.
    game.Tick();
    EXPECT_EQ(game.record().parts.back().runs, Part(0, "t").runs);
    game.NewGame(25);
    EXPECT_TRUE(game.recordWhole());
    EXPECT_EQ(game.record(), (GameRecord{{}, {}, {Part(25, "")}}));
  }
}

} // namespace
} // namespace falbrik::testing
