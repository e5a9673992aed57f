// The game screen's record of its game: played again it reaches the
// screen's own result, and no stretch between the multiplier's marks holds
// more ticks than real time allows; "Save / Exit" keeps it beside the saved
// game, continuing adds a part, and a record that is missing, unreadable or
// not the player's own is never taken.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "game_fixture.h"
#include "headless/record_play.h"
#include "storage/saved_record.h"
#include "support/multiplier_clock.h"
#include "support/positions.h"

namespace falbrik {
namespace {

using std::chrono::milliseconds;

class GameRecordTest : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    dialogs.whileOpen = [this, checkTick = dialogs.whileOpen](const AskedDialog& box) {
      checkTick(box);
      Watch();
    };
  }

  std::string RecordPath() const { return RecordPathBeside(SavedGamePath()); }
  const GameRecord& Record() const { return screen->recording().record(); }

  // The multiplier's count starting again, as its timer shows it: real time
  // counts its second from there.
  void Watch() {
    const bool counting = Timer("multiplier").isActive();
    if (counting && !counting_) clock_.Restart();
    counting_ = counting;
  }
  // The gravity tick as real time brings it, after the multiplier's seconds
  // that fall due first; nothing while the tick stands.
  void TimedTick() {
    Watch();
    if (!GameScreenSetup::GameTimerRunning(*screen)) return;
    for (int due = clock_.SecondsBeforeTick(milliseconds(Timer("GAMETIMER").interval())); due > 0; --due)
      screen->OnMultiplier();
    Tick();
  }
  void Do(const std::function<void()>& step) {
    Watch();
    step();
    Watch();
  }
  // Ticks with the game keys between them, a key that is no move among them.
  void Play(int ticks) {
    constexpr int kKeys[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_A, Qt::Key_Down, Qt::Key_Right};
    for (int n = 0; n < ticks && screen->window(); ++n) {
      TimedTick();
      if (screen->window() && n % 2 == 0) Do([&] { Key(kKeys[keys_++ % std::size(kKeys)]); });
    }
  }
  // A stretch of play with each of the screen's rests in it: a pause, the
  // command help over the running game, and "End Game?" answered No. The
  // help comes two ticks into a second of the multiplier at level 1, whose
  // next second comes a whole second after the box.
  void PlayWithRests() {
    Play(6);
    Do([&] { Click("lblpause"); });
    Do([&] { Click("lblResume"); });
    Play(4);
    Do([&] { Click("Label9"); });
    Play(5);
    dialogs.QueueNo();
    Do([&] { Click("lblMain"); });
    Play(5);
  }
  void EndWithNewGame() {
    dialogs.QueueYes();
    Do([&] { Click("lblMain"); });
  }
  void SaveAndExit(bool yes) {
    yes ? dialogs.QueueYes() : dialogs.QueueNo();
    Do([&] { Click("lblExit"); });
    Settle();
  }
  // The next run of the program continues the saved game, and resumes it.
  void Continue() {
    RestartScreen();
    vars.savedGameExists = true;
    Open();
    Do([&] { Click("lblResume"); });
  }

  // The record played again reaches what the screen handed to the results,
  // each continued part where its part before was saved (or, for a position
  // laid out by hand, each but the first continued one), and real time
  // could have played every stretch.
  void ExpectReplaysToTheScreensResult(std::size_t parts, bool laidOut = false) {
    ASSERT_EQ(resultsShown, 1);
    ASSERT_TRUE(screen->recording().recordWhole());
    const RecordPlayed played = PlayRecord(Record());
    ASSERT_TRUE(played.playable) << played.why;
    EXPECT_TRUE(played.end.has_value());
    EXPECT_EQ(played.result, shownResult);
    ASSERT_EQ(played.parts.size(), parts);
    for (const PartPlayed& part : played.parts) {
      EXPECT_EQ(part.beganWhereSaved, !laidOut || &part != &played.parts[1]);
      EXPECT_LE(part.densestTicks, TicksInOneSecond(part.densestPeriod));
      EXPECT_GT(part.densestTicks, 0);
    }
  }

private:
  testing::MultiplierClock clock_;
  bool counting_ = false;
  std::size_t keys_ = 0;
};

TEST_F(GameRecordTest, AGameEndedByNewGamePlaysAgainToTheScreensResult) {
  Do([&] { Open(); });
  PlayWithRests();
  EndWithNewGame();
  ExpectReplaysToTheScreensResult(1);
  EXPECT_EQ(screen->recording().record().parts[0].seed, kSeed);
}

TEST_F(GameRecordTest, AGameToItsTopOutPlaysAgainToTheScreensResult) {
  Do([&] { Open(); });
  PlayWithRests();
  for (int n = 0; n < 5000 && screen->window(); ++n) TimedTick();
  ExpectReplaysToTheScreensResult(1);
}

// Saved, continued, saved again and continued again: each "Save / Exit"
// keeps the record beside the game, each opening adds a part that begins at
// the saved game's bytes.
TEST_F(GameRecordTest, SaveExitKeepsTheRecordAndContinuingAddsAPart) {
  Do([&] { Open(); });
  PlayWithRests();
  for (std::size_t saves = 1; saves <= 2; ++saves) {
    SCOPED_TRACE(saves);
    const GameRecord asSaved = screen->recording().RecordAsSaved();
    SaveAndExit(true);
    ASSERT_EQ(programEnds, static_cast<int>(saves));
    const std::optional<GameRecord> kept = RecordBeside(SavedGamePath());
    ASSERT_TRUE(kept.has_value()) << testing::ReadFile(RecordPath());
    EXPECT_EQ(*kept, asSaved);
    EXPECT_TRUE(kept->parts.back().saved);
    struct stat info {};
    ASSERT_EQ(::stat(RecordPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const std::string position = testing::ReadFile(SavedGamePath());
    Continue();
    ASSERT_TRUE(screen->recording().recordWhole());
    ASSERT_EQ(Record().parts.size(), saves + 1);
    EXPECT_EQ(std::vector(Record().parts.begin(), Record().parts.end() - 1), asSaved.parts);
    EXPECT_EQ(Record().parts.back().seed, kSeed);
    EXPECT_EQ(Record().parts.back().position, position);
    PlayWithRests();
  }
  EndWithNewGame();
  ExpectReplaysToTheScreensResult(3);
}

// The second game of a run begins with what the first one's moves left in
// the engine; saved before it moves a piece, it still continues where it
// was saved.
TEST_F(GameRecordTest, ASecondGameOfTheRunSavedBeforeItsFirstMoveContinuesWhereItWasSaved) {
  Do([&] { Open(); });
  Tick(); // the first piece comes in
  for (int n = 0; n < 400 && screen->window(); ++n) {
    Key(Qt::Key_Up);
    if (screen->window()) Key(Qt::Key_Down);
  }
  ASSERT_EQ(resultsShown, 1);
  Settle();
  resultsShown = 0;
  Do([&] { screen->Open(GameStart::NewGame); });
  for (int n = 0; n < 4; ++n) TimedTick();
  SaveAndExit(true);
  Continue();
  Play(10);
  EndWithNewGame();
  ExpectReplaysToTheScreensResult(2);
}

// Two rows, a pause, two rows more: the pause took the multiplier's mark,
// so the four rows are no bonus, and the record says so.
TEST_F(GameRecordTest, APauseBetweenTwoClearsTakesTheMultipliersMark) {
  Do([&] { Open(); });
  Tick(); // the first piece comes in; then the position is laid out and saved
  testing::SettleRows(game(), 1, {"########..", "########..", "########..", "########.."});
  constexpr int kSquare = 1; // its cells in its matrix's second and third columns
  testing::PlacePiece(engine(), kSquare, 1, kColumns - 2, 14);
  testing::ForceNext(game(), kSquare);
  SaveAndExit(true);
  Continue();
  TimedTick();
  TimedTick();
  const auto dropped = [&] {
    const int lines = game().linesCleared;
    for (int n = 0; n < 2 * kRows && game().linesCleared == lines; ++n) Do([&] { Key(Qt::Key_Down); });
  };
  dropped();
  ASSERT_EQ(game().linesCleared, 2);
  Do([&] { Click("lblpause"); });
  Do([&] { Click("lblResume"); });
  for (int n = 0; n < kColumns; ++n) Do([&] { Key(Qt::Key_Right); });
  dropped();
  ASSERT_EQ(game().linesCleared, 4);
  EndWithNewGame();
  EXPECT_LT(shownResult.score, 2000); // no bonus
  ExpectReplaysToTheScreensResult(2, /*laidOut=*/true);
}

TEST_F(GameRecordTest, AGameContinuedFromAFileOfAnotherVersionIsANewGameOnRecord) {
  testing::WriteFile(SavedGamePath(), "3\r\n");
  vars.savedGameExists = true;
  Do([&] { Open(); });
  Do([&] { Click("lblResume"); });
  PlayWithRests();
  EndWithNewGame();
  ExpectReplaysToTheScreensResult(1);
}

TEST_F(GameRecordTest, SaveAnsweredNoRemovesTheSavedGameAndItsRecord) {
  SaveAGame();
  ASSERT_TRUE(testing::Exists(RecordPath()));
  Continue();
  Play(3);
  SaveAndExit(false);
  EXPECT_FALSE(testing::Exists(SavedGamePath()));
  EXPECT_FALSE(testing::Exists(RecordPath()));
}

// The player chose to keep the game: when its record cannot be kept, the
// save failed, and the game stays open, paused, to be saved again.
TEST_F(GameRecordTest, ARecordThatCannotBeWrittenFailsTheSave) {
  ASSERT_TRUE(std::filesystem::create_directory(RecordPath()));
  Open();
  Tick();
  SaveAndExit(true);
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[1].text.rfind("The game could not be saved.", 0), 0u) << dialogs.asked()[1].text;
  EXPECT_NE(dialogs.asked()[1].text.find(".frec"), std::string::npos) << dialogs.asked()[1].text;
  EXPECT_EQ(programEnds, 0);
  EXPECT_TRUE(Paused());
}

struct MissingRecordCase {
  const char* name;
  // Puts something other than the game's own record at `path`; `record` is
  // the record "Save / Exit" kept there.
  std::function<void(const std::string& path, const std::string& record)> replace;
  // What a later save leaves there: nothing, or what stood there untouched.
  bool leftAlone;
};

class ARecordNotTaken : public GameRecordTest, public ::testing::WithParamInterface<MissingRecordCase> {};

TEST_P(ARecordNotTaken, LeavesTheContinuedGameWithoutAWholeRecord) {
  const MissingRecordCase& c = GetParam();
  SaveAGame();
  const std::string kept = testing::ReadFile(RecordPath());
  ASSERT_TRUE(std::holds_alternative<GameRecord>(ReadGameRecord(kept)));
  c.replace(RecordPath(), kept);
  // What stands at the name, and what a link there leads to.
  const auto standing = [&] {
    const std::string link =
        std::filesystem::is_symlink(RecordPath()) ? std::filesystem::read_symlink(RecordPath()).string() + ": " : "";
    return link + testing::ReadFile(RecordPath());
  };
  const std::string before = standing();

  Continue();
  EXPECT_FALSE(screen->recording().recordWhole());
  ASSERT_EQ(Record().parts.size(), 1u);
  EXPECT_EQ(Record().parts[0].position, testing::ReadFile(SavedGamePath()));

  // Saved again, the game keeps no record it does not hold; what is not the
  // player's own stays as it was.
  Play(3);
  SaveAndExit(true);
  EXPECT_EQ(programEnds, 2);
  EXPECT_EQ(standing(), c.leftAlone ? before : "<missing>");
  EXPECT_EQ(RecordBeside(SavedGamePath()), std::nullopt);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Records, ARecordNotTaken, ::testing::Values(
    MissingRecordCase{"Missing", [](const std::string& path, const std::string&) {
      std::filesystem::remove(path);
    }, false},
    MissingRecordCase{"Garbage", [](const std::string& path, const std::string&) {
      testing::WriteFile(path, "Falbrik game record 1\npart 07\n");
    }, false},
    MissingRecordCase{"ItsLastPartNotSaved", [](const std::string& path, const std::string& record) {
      testing::WriteFile(path, record.substr(0, record.rfind("saved\n")));
    }, false},
    // The record itself, elsewhere: reached through a link it is never read.
    MissingRecordCase{"ALink", [](const std::string& path, const std::string& record) {
      const std::string elsewhere = path + ".elsewhere";
      testing::WriteFile(elsewhere, record);
      std::filesystem::remove(path);
      std::filesystem::create_symlink(elsewhere, path);
    }, true},
    MissingRecordCase{"AnotherAccountsFile", [](const std::string& path, const std::string&) {
      ASSERT_EQ(::chown(path.c_str(), 61001, 61001), 0);
    }, true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace falbrik
