// The watch window plays a record to the game's own end at the game's pace,
// answers its keys, opens the tables' kept records and writes nothing.
#include <QLabel>
#include <QTest>

#include <filesystem>
#include <functional>
#include <set>

#include "engine/counter_texts.h"
#include "headless/recorded_play.h"
#include "screens/watch/watch_window.h"
#include "storage/table_records.h"
#include "watch_fixture.h"

namespace falbrik::testing {
namespace {

// A seed and a script of play that together make one recorded game. The parameterised test builds
// the game from the seed, hands it to `play`, then watches the record it left; `name` becomes the
// suffix of the test's name.
struct GameCase {
  const char* name;
  std::uint64_t seed;
  std::function<void(RecordedPlay&)> play;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name
// and not as the raw bytes of the struct.
void PrintTo(const GameCase& c, std::ostream* out) { *out << c.name; }

void ToTheTop(RecordedPlay& game) { game.MixToTheEnd(12); }

void FourRowsAtOnce(RecordedPlay& game) {
  game.Mix(31, 40);
  game.ContinueFrom(32, WellPosition(0, 12), game.game().RecordAsSaved());
  // A fresh StepResult has to start unsettled, or the loop would end before its first drop.
  for (StepResult step; !step.settled;) step = game.Apply(Move::Drop);
  // ASSERT needs a function returning void, and its failure leaves only this helper: the test is
  // marked failed, yet its body goes on with the game as it stands.
  ASSERT_EQ(game.state().linesCleared, 4);
  game.MixToTheEnd(33);
}

void SavedAndContinued(RecordedPlay& game) {
  game.Mix(52, 150);
  game.SaveAndContinue(53);
  game.MixToTheEnd(54);
}

void EndedByNewGame(RecordedPlay& game) {
  game.Mix(42, 300);
  game.End();
}

void ToLevel18(RecordedPlay& game) {
  game.PlayToLevel(18);
  ASSERT_EQ(game.state().level, 18);
  game.MixToTheEnd(83);
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test beside the one WatchFixture already derives from.
class WatchedGames : public WatchFixture, public ::testing::WithParamInterface<GameCase> {};

// Everything the window shows at the end is the game that made the record;
// the window stays open on it, and watching wrote nothing anywhere.
TEST_P(WatchedGames, WatchingToTheEndShowsTheGamesOwnEnd) {
  RecordedPlay made(GetParam().seed);
  GetParam().play(made);
  ASSERT_TRUE(made.game().recordWhole());
  // Counted after the game is made, so that only what watching adds can change it. The count takes
  // in folders at every depth, and `{}` is the end iterator.
  const auto filesBefore = std::distance(std::filesystem::recursive_directory_iterator(home.path()), {});

  ASSERT_TRUE(watch.Open(made.game().record(), "ANN", nullptr));
  PlayToTheEnd();
  ASSERT_EQ(watch.phase(), WatchPhase::Ended) << watch.refusal();
  // The corpus test expects Ended of hostile records too, so it is the empty refusal that tells a
  // game replayed in full.
  EXPECT_TRUE(watch.refusal().empty()) << watch.refusal();
  EXPECT_EQ(watch.game().board, made.state().board);
  EXPECT_EQ(watch.game().score, made.state().score);
  EXPECT_EQ(watch.game().linesCleared, made.state().linesCleared);
  EXPECT_EQ(watch.game().level, made.state().level);
  EXPECT_EQ(watch.game().previewSquares, made.state().previewSquares);

  const WatchControls& shown = watch.window()->controls();
  // The labels are held against the game that made the record, not against watch.game(), so a
  // replay and a window wrong in the same way would still fail.
  EXPECT_EQ(shown.score->text().toStdString(), ShownScoreText(made.state()));
  EXPECT_EQ(shown.lines->text().toStdString(), LinesText(made.state()));
  EXPECT_EQ(shown.level->text().toStdString(), LevelText(made.state().level));
  EXPECT_TRUE(watch.window()->windowTitle().contains("End of the game"));
  EXPECT_TRUE(watch.window()->isVisible());
  EXPECT_EQ(closings, 0);
  EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(home.path()), {}), filesBefore);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Games, WatchedGames, ::testing::Values(
    GameCase{"AShortGame",        11, ToTheTop},
    GameCase{"FourRowsAtOnce",    30, FourRowsAtOnce},
    GameCase{"AContinuedGame",    51, SavedAndContinued},
    GameCase{"EndedByNewGame",    41, EndedByNewGame},
    GameCase{"AGameToLevel18",    81, ToLevel18}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

KeyPress Key(int code, int shift = 0) { return {code, shift}; }

// Each tick waits the period in force, a quarter of it while fast; a pause
// holds the game where it stands.
TEST_F(WatchFixture, TheGamesPaceFastAndPaused) {
  RecordedPlay made(11);
  made.Mix(12, 200);
  ASSERT_TRUE(watch.Open(made.game().record(), "ANN", nullptr));
  for (int k = 0; k < 5; ++k) watch.StepTimer();
  // Read once the ticks are done and good for the checks below, as no further tick is played
  // before the pause.
  const std::chrono::milliseconds period = watch.game().tickPeriod;
  ASSERT_TRUE(watch.stepTimer().isActive());
  EXPECT_EQ(watch.stepTimer().intervalAsDuration(), period);

  watch.KeyDown(Key(39)); // Right
  EXPECT_TRUE(watch.fast());
  // The running timer takes the new interval at once, without waiting for the next tick: a period
  // of 480 ms would become 120 ms.
  EXPECT_EQ(watch.stepTimer().intervalAsDuration(), period / 4);
  watch.KeyDown(Key(39));
  EXPECT_EQ(watch.stepTimer().intervalAsDuration(), period);

  watch.KeyDown(Key(32)); // Space
  EXPECT_EQ(watch.phase(), WatchPhase::Paused);
  EXPECT_FALSE(watch.stepTimer().isActive());
  // A copy, since the comparison needs the state from before the step.
  const GameState held = watch.game();
  // Called directly because the timer is already stopped: the step itself must hold still while
  // paused, not merely go uncalled.
  watch.Step();
  EXPECT_EQ(watch.game(), held) << "a paused game stays where it stands";
  EXPECT_TRUE(watch.window()->windowTitle().contains("paused"));
  watch.KeyDown(Key(32));
  EXPECT_EQ(watch.phase(), WatchPhase::Playing);
  EXPECT_TRUE(watch.stepTimer().isActive());
}

// Esc, Ctrl+X and the window manager's close each close the window, once.
TEST_F(WatchFixture, EscCtrlXAndTheWindowManagerClose) {
  RecordedPlay made(11);
  made.Mix(12, 50);
  const struct {
    const char* how;
    std::function<void(WatchScreen&)> close;
  } ways[] = {
      {"Esc", [](WatchScreen& w) { w.KeyDown(Key(27)); }},
      {"Ctrl+X", [](WatchScreen& w) { w.KeyDown(Key(88, 2)); }},
      {"window manager", [](WatchScreen& w) { w.window()->close(); }},
  };
  int expected = 0;
  // One screen serves all three rounds, so each also shows that a closed screen opens again. The
  // record is still playing when it is closed.
  for (const auto& way : ways) {
    ASSERT_TRUE(watch.Open(made.game().record(), "ANN", nullptr)) << way.how;
    watch.KeyDown(Key(88)); // X alone is no way out
    ASSERT_NE(watch.phase(), WatchPhase::Closed) << way.how;
    way.close(watch);
    EXPECT_EQ(watch.phase(), WatchPhase::Closed) << way.how;
    EXPECT_EQ(watch.window(), nullptr) << way.how;
    // EXPECT_EQ evaluates its arguments once, so the expected count runs 1, 2, 3, and a way that
    // reported its closing twice would fail in its own round.
    EXPECT_EQ(closings, ++expected) << way.how;
    EXPECT_FALSE(watch.stepTimer().isActive()) << way.how;
  }
}

// The record of a table's entry opens; an entry without one says so
// plainly and opens nothing; the name is shown as plain text.
TEST_F(WatchFixture, TheTablesKeptRecordsOrAPlainNo) {
  RecordedPlay made(11);
  made.MixToTheEnd(12);
  // The screen was built with the fixture, before this folder existed, so the records have to be
  // looked up when an entry is opened.
  std::filesystem::create_directory(home.File("Falbrik.records"));
  // The tags would show as bold in a rich text label, and the slash in the closing one would split
  // a path if the name went into the file name as it is.
  const std::string name = "<b>ZED</b>";
  WriteFile(home.File("Falbrik.records/" + *KeptRecordFileName(KeptTable::Lines, name)),
            GameRecordBytes(made.game().record()));

  // The record was kept for the Lines table only; the same name in the Score table must not find
  // it.
  EXPECT_FALSE(watch.OpenEntry(KeptTable::Score, name, nullptr));
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_NE(dialogs.asked()[0].text.find("cannot be watched: no record of it is kept"), std::string::npos);
  EXPECT_EQ(watch.window(), nullptr);

  ASSERT_TRUE(watch.OpenEntry(KeptTable::Lines, name, nullptr));
  // QLabel's text() returns the string as it was set whatever the format, so the format needs its
  // own check.
  EXPECT_EQ(watch.window()->controls().state->textFormat(), Qt::PlainText);
  EXPECT_TRUE(watch.window()->controls().state->text().contains(QString::fromStdString(name)));
  // Read before playing and compared afterwards: a rewrite of the record in place would not show
  // in a count of files.
  const std::string bytes = ReadFile(home.File("Falbrik.records/" + *KeptRecordFileName(KeptTable::Lines, name)));
  PlayToTheEnd();
  EXPECT_EQ(watch.phase(), WatchPhase::Ended);
  EXPECT_EQ(ReadFile(home.File("Falbrik.records/" + *KeptRecordFileName(KeptTable::Lines, name))), bytes);

  // A file with only this one line exists but holds no record, and must be told apart from a
  // missing one. The boxes add up, so back() is the latest refusal.
  WriteFile(home.File("not-a-record.frec"), "Falbrik game record 2\n");
  EXPECT_FALSE(watch.OpenFile(home.File("not-a-record.frec"), nullptr));
  EXPECT_NE(dialogs.asked().back().text.find("not a game record"), std::string::npos);
  EXPECT_FALSE(watch.OpenFile(home.File("nothing.frec"), nullptr));
  EXPECT_NE(dialogs.asked().back().text.find("there is no such file"), std::string::npos);
}

} // namespace
} // namespace falbrik::testing
