// Entering a result and dealing a seed: where the keeper writes the tables
// it proves the game's record and deals the seeds; elsewhere the numbers
// enter the file as they always have, and no keeper is asked anything.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "stand_in_keeper.h"
#include "storage/score_file.h"
#include "tables_client/result_entry.h"
#include "tables_client/tables_client.h"

namespace falbrik {
namespace {

using testing::ReadFile;
using testing::TurnUntil;

GameProof ProofOf(std::uint64_t seed) {
  GameProof proof;
  RecordPart part;
  part.seed = seed;
  part.runs = {{GameEvent::Tick, 40}, {GameEvent::End, 1}};
  proof.record.parts.push_back(part);
  return proof;
}

std::int32_t SeedAsScore(const GameRecord& record) { return static_cast<std::int32_t>(record.parts.at(0).seed); }

struct TablesClientTest : ::testing::Test, testing::StandInKeepers {
  std::string CountingKeeper(const std::string& commands) const {
    return Keeper("keeper", "cat >> requests\n" + commands);
  }
  std::string Requests() const { return ReadFile(folder.File("requests")); }

  std::optional<TablesClient::Entry> Enter(TablesClient& client, const std::string& record) {
    std::optional<TablesClient::Entry> entry;
    client.EnterResult("ANN", 700, 12, record, {ScoreTables::ResultsDesign(), {}},
                       [&](const TablesClient::Entry& entered) { entry = entered; });
    EXPECT_TRUE(TurnUntil([&] { return entry.has_value(); }));
    return entry;
  }
};

TEST_F(TablesClientTest, WhereTheKeeperWritesTheTablesTheRecordIsProvedAndSeedsAreDealt) {
  const std::string keeper = CountingKeeper("case \"$(tail -c 5 requests)\" in *deal) echo 'ok seed 31';; *) "
                                            "echo 'ok score';; esac");
  TablesClient client([&] { return KeeperTables(keeper); });
  EXPECT_TRUE(client.KeeperWrites());
  const std::string record = GameRecordBytes(ProofOf(5).record);
  const auto entry = Enter(client, record);
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->result) << entry->result.reason();
  EXPECT_EQ(entry->entered, (EnteredTables{true, false}));
  EXPECT_EQ(entry->tables, std::nullopt);
  EXPECT_EQ(Requests(), "prove\tANN\n" + record); // no numbers of ours

  std::optional<std::uint64_t> dealt;
  client.DealSeed([&](const FileResult& result, std::uint64_t seed) {
    EXPECT_TRUE(result) << result.reason();
    dealt = seed;
  });
  ASSERT_TRUE(TurnUntil([&] { return dealt.has_value(); }));
  EXPECT_EQ(*dealt, 31u);
  EXPECT_EQ(Requests(), "prove\tANN\n" + record + "deal\n");
}

TEST_F(TablesClientTest, ElsewhereTheNumbersEnterAsBeforeAndNoSeedIsDealt) {
  const std::string keeper = CountingKeeper("echo 'ok seed 31'");
  TablesClient client([&] { return TablesPlace{folder.File("Falbrik.txt"), TablesAccess::AppendOpen, ""}; });
  EXPECT_FALSE(client.KeeperWrites());
  const auto entry = Enter(client, "a record nobody reads");
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->result) << entry->result.reason();
  EXPECT_EQ(entry->entered, (EnteredTables{true, true}));
  ASSERT_TRUE(entry->tables);
  EXPECT_EQ(entry->tables->tables.score[0].name, "ANN");
  ScoreTables file = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(ReadFile(folder.File("Falbrik.txt")), file, motd);
  EXPECT_EQ(TableCaption(file.score[0]), "700");
  EXPECT_EQ(TableCaption(file.lines[0]), "12");

  bool told = false;
  client.DealSeed([&](const FileResult& result, std::uint64_t) {
    EXPECT_FALSE(result);
    told = true;
  });
  EXPECT_TRUE(told); // at once: there is nobody to ask
  EXPECT_EQ(Requests(), "<missing>");
}

// Where this program writes the tables, the record of each entry it makes
// is kept beside them for watching, and a result that comes without a whole
// record takes away the record its name's entry had.
TEST_F(TablesClientTest, ElsewhereTheRecordOfEachEntryIsKeptBesideTheTables) {
  TablesClient client([&] { return TablesPlace{folder.File("Falbrik.txt"), TablesAccess::AppendOpen, ""}; });
  const std::string record = GameRecordBytes(ProofOf(5).record);
  const std::string scoreRecord = folder.File("Falbrik.records/score-414e4e.frec");
  const std::string linesRecord = folder.File("Falbrik.records/lines-414e4e.frec");
  ASSERT_TRUE(Enter(client, record));
  EXPECT_EQ(ReadFile(scoreRecord), record);
  EXPECT_EQ(ReadFile(linesRecord), record);

  // A better game with no whole record: its entries stand with none.
  std::optional<TablesClient::Entry> entry;
  client.EnterResult("ANN", 900, 20, {}, {ScoreTables::ResultsDesign(), {}},
                     [&](const TablesClient::Entry& entered) { entry = entered; });
  ASSERT_TRUE(TurnUntil([&] { return entry.has_value(); }));
  EXPECT_EQ(entry->entered, (EnteredTables{true, true}));
  EXPECT_EQ(ReadFile(scoreRecord), "<missing>");
  EXPECT_EQ(ReadFile(linesRecord), "<missing>");
}

// The keeper uses a record's seeds once: the results screen's second entry
// of the same game takes the first one's answer instead of a refusal.
TEST_F(TablesClientTest, AGamesRecordIsProvedOnceHoweverOftenItIsEntered) {
  const std::string keeper = CountingKeeper("sleep 0.2; echo 'ok lines'");
  TablesClient client([&] { return KeeperTables(keeper); });
  ResultEntry entry(client, SeedAsScore);
  std::vector<EnteredTables> answers;
  const auto enter = [&](const GameProof& proof) {
    entry.Enter("ANN", {0, 3}, proof, {}, [&](const TablesClient::Entry& entered, const std::string& told) {
      EXPECT_TRUE(entered.result) << entered.result.reason();
      EXPECT_EQ(told, "");
      answers.push_back(entered.entered);
    });
  };
  enter(ProofOf(5));
  enter(ProofOf(5)); // while the first is on its way
  ASSERT_TRUE(TurnUntil([&] { return answers.size() == 2; }));
  enter(ProofOf(5)); // once it has been answered
  EXPECT_EQ(answers.size(), 3u);
  EXPECT_FALSE(entry.waiting());
  enter(ProofOf(6)); // another game
  ASSERT_TRUE(TurnUntil([&] { return answers.size() == 4; }));
  EXPECT_EQ(answers, std::vector<EnteredTables>(4, EnteredTables{false, true}));
  EXPECT_EQ(Requests(),
            "prove\tANN\n" + GameRecordBytes(ProofOf(5).record) + "prove\tANN\n" + GameRecordBytes(ProofOf(6).record));
}

} // namespace
} // namespace falbrik
