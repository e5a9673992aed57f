// Where the score keeper writes the tables, a game whose record cannot prove
// it (from a seed the keeper did not deal, or continued without its record)
// tells the player so as it starts, in one box, and its record leaves with
// the reason; elsewhere nothing is told.
#include <filesystem>

#include "game_fixture.h"
#include "storage/saved_record.h"

namespace falbrik {
namespace {

class KeeperNoticeTest : public GameFixture {
protected:
  // The machine's tables, as the session would find them: only the keeper
  // writes them, and none needs to run for a game.
  void KeeperWrites(bool writes) {
    session.tables.keeper = writes ? home.filePath("falbrik-scores").toStdString() : "";
  }

  // "New Game" answered Yes: the game ends, and its record goes to the
  // results.
  void EndTheGame() {
    dialogs.QueueYes();
    screen->NewGame();
    Settle();
    ASSERT_EQ(screen->window(), nullptr);
  }

  // The messages shown since the first `before` boxes; the questions aside.
  std::vector<std::string> ToldSince(std::size_t before) const {
    std::vector<std::string> texts;
    for (std::size_t n = before; n < dialogs.asked().size(); ++n)
      if (const std::string& text = dialogs.asked()[n].text;
          text.rfind("Are you sure", 0) != 0 && text.rfind("Would you like", 0) != 0)
        texts.push_back(text);
    return texts;
  }
};

TEST_F(KeeperNoticeTest, AGameFromASeedTheKeeperDidNotDealIsToldAsItStarts) {
  const std::string onItsWay = "the score keeper's seed for it was still on its way";
  const struct {
    const char* name;
    bool keeper;
    GameSeed seed;
    std::string unprovable;
  } cases[] = {
      {"dealt", true, {77, true, {}}, ""},
      {"a clock seed where the keeper writes", true, {78, false, onItsWay}, onItsWay},
      {"a clock seed elsewhere", false, {79, false, {}}, ""},
  };
  for (const auto& c : cases) {
    RestartScreen();
    KeeperWrites(c.keeper);
    nextSeed = c.seed;
    const std::size_t before = dialogs.asked().size();
    Open();
    const std::vector<std::string> told = ToldSince(before);
    if (c.unprovable.empty()) {
      EXPECT_TRUE(told.empty()) << c.name;
    } else {
      EXPECT_EQ(told, std::vector<std::string>{"This game's result cannot enter the high-score tables: " +
                                               c.unprovable + "."})
          << c.name;
      EXPECT_EQ(dialogs.asked().back().owner, screen->window()) << c.name;
    }
    EXPECT_EQ(screen->phase(), GamePhase::Running) << c.name; // the game goes on after the box
    EXPECT_TRUE(GameScreenSetup::GameTimerRunning(*screen)) << c.name;
    EndTheGame();
    EXPECT_EQ(shownProof.unprovable, c.unprovable) << c.name;
    ASSERT_EQ(shownProof.record.parts.size(), 1u) << c.name;
    EXPECT_EQ(shownProof.record.parts[0].seed, c.seed.seed) << c.name;
  }
}

TEST_F(KeeperNoticeTest, AContinuedGameWithoutItsRecordIsToldAsItStarts) {
  KeeperWrites(true);
  nextSeed = {81, true, {}};
  const struct {
    const char* name;
    bool recordKept;
    GameSeed seed; // the continued part's
    std::string unprovable;
  } cases[] = {
      {"its record kept", true, {82, true, {}}, ""},
      {"its record gone", false, {83, true, {}}, "its record was not kept with the saved game"},
      // One box, whatever the reasons.
      {"its record gone and a seed not dealt",
       false,
       {84, false, "no seed had been asked of the score keeper for it"},
       "its record was not kept with the saved game"},
  };
  for (const auto& c : cases) {
    nextSeed = {81, true, {}};
    SaveAGame();
    KeeperWrites(true);
    if (!c.recordKept) std::filesystem::remove(RecordPathBeside(SavedGamePath()));
    nextSeed = c.seed;
    const std::size_t before = dialogs.asked().size();
    Open();
    const std::vector<std::string> told = ToldSince(before);
    if (c.unprovable.empty()) {
      EXPECT_TRUE(told.empty()) << c.name;
    } else {
      EXPECT_EQ(told, std::vector<std::string>{"This game's result cannot enter the high-score tables: " +
                                               c.unprovable + "."})
          << c.name;
    }
    EXPECT_TRUE(Paused()) << c.name; // as a continued game opens
    EndTheGame();
    EXPECT_EQ(shownProof.unprovable, c.unprovable) << c.name;
    EXPECT_EQ(shownProof.record.parts.size(), c.recordKept ? 2u : 1u) << c.name;
    EXPECT_EQ(shownProof.record.parts.back().seed, c.seed.seed) << c.name;
    RestartScreen();
    vars.savedGameExists = false;
  }
}

} // namespace
} // namespace falbrik
