// The score keeper's calls, against scripts that stand in for it: each
// answer and exit status read as the keeper means it, and a keeper that
// takes too long is left to end on its own, never killed or waited for.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "stand_in_keeper.h"
#include "tables_client/keeper_call.h"

namespace falbrik {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::TurnUntil;

const std::string kRecord = "Falbrik game record 1\npart 7\n12t\nn\n";
const KeeperRequest kProve{KeeperRequest::Kind::Prove, "ANN", {}, kRecord};

struct KeeperCallTest : ::testing::Test, testing::StandInKeepers {
  std::optional<KeeperCall::Outcome> Ask(KeeperCall& call, const std::string& keeper) {
    std::optional<KeeperCall::Outcome> outcome;
    call.Run(keeper, kProve, [&](const KeeperCall::Outcome& answered) { outcome = answered; });
    EXPECT_TRUE(TurnUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(call.waiting());
    return outcome;
  }
};

TEST_F(KeeperCallTest, EachAnswerIsReadWithItsExitStatus) {
  enum Kind { Ok, MayPass, Refused, NotConfirmed };
  const struct {
    const char* name;
    const char* commands;
    Kind kind;
    EnteredTables entered;
    std::optional<std::uint64_t> seed;
    const char* reason; // the failure's whole reason, or words in it
    // clang-format off
  } cases[] = {
      {"both tables entered", "echo 'ok score lines'", Ok, {true, true}, {}, ""},
      {"nothing entered", "echo ok", Ok, {}, {}, ""},
      {"a seed dealt", "echo 'ok seed 18446744073709551615'", Ok, {}, 18446744073709551615u, ""},
      {"a seed that is no number", "echo 'ok seed 12x'", MayPass, {}, {}, "seed was not understood"},
      {"refused for now", "echo 'error: the tables are in use'; exit 1", MayPass, {}, {}, "the tables are in use"},
      {"a request it cannot read", "echo 'error: NAME must be 1 to 255 bytes long'; exit 2", Refused, {}, {},
       "NAME must be 1 to 255 bytes long"},
      {"a game it will not confirm", "echo 'error: the game did not reach its end'; exit 3", NotConfirmed, {}, {},
       "the game did not reach its end"},
      {"not confirmed, with no reason", "echo ok; exit 3", NotConfirmed, {}, {}, "the score keeper gave no reason"},
      {"not confirmed, with no answer", "exit 3", NotConfirmed, {}, {}, "the score keeper gave no answer"},
      {"a reason with a control character", "printf 'error: in \\033[31mred\\n'; exit 3", NotConfirmed, {}, {},
       "the score keeper's answer was not understood"},
      {"a reason as long as one naming a name of 255 bytes", "printf 'error: %0300d\\n' 0; exit 3", NotConfirmed,
       {}, {}, "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"},
      {"a reason past any sentence", "printf 'error: %0700d\\n' 0; exit 3", NotConfirmed, {}, {},
       "the score keeper's answer was not understood"},
      {"ok, but a failing status", "echo ok; exit 1", MayPass, {}, {}, "status 1"},
      {"no answer", "exit 0", MayPass, {}, {}, "no answer"},
      {"killed before it answered", "kill -9 $$", MayPass, {}, {}, "ended before it answered"},
  };
  // clang-format on
  for (const auto& c : cases) {
    KeeperCall call;
    const auto outcome = Ask(call, Keeper("keeper", std::string("cat > request\n") + c.commands));
    ASSERT_TRUE(outcome) << c.name;
    EXPECT_EQ(outcome->result.ok(), c.kind == Ok) << c.name << ": " << outcome->result.reason();
    EXPECT_EQ(outcome->entered, c.entered) << c.name;
    EXPECT_EQ(outcome->seed, c.seed) << c.name;
    EXPECT_EQ(outcome->refused, c.kind == Refused) << c.name;
    EXPECT_EQ(outcome->notConfirmed, c.kind == NotConfirmed) << c.name;
    // A game not confirmed is told in the keeper's own words, and nothing else.
    if (c.kind == NotConfirmed) {
      EXPECT_EQ(outcome->result.reason(), c.reason) << c.name;
    } else {
      EXPECT_NE(outcome->result.reason().find(c.reason), std::string::npos)
          << c.name << ": " << outcome->result.reason();
    }
    EXPECT_EQ(ReadFile(folder.File("request")), "prove\tANN\n" + kRecord) << c.name;
  }
  KeeperCall call;
  const auto missing = Ask(call, folder.File("no-such-keeper"));
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->result.reason().find("could not be started"), std::string::npos) << missing->result.reason();
  EXPECT_FALSE(missing->refused);
}

// A screen asks for the next request from the answer to the last (the
// result kept from an earlier game follows the game's own).
TEST_F(KeeperCallTest, ARequestAskedFromAnAnswerRunsOnceAfterIt) {
  KeeperCall call;
  const std::string first = Keeper("first", "cat > /dev/null; echo first >> started; echo ok");
  const std::string second = Keeper("second", "echo second >> started; cat > /dev/null; sleep 0.3; echo 'ok lines'");
  std::optional<KeeperCall::Outcome> answered;
  call.Run(first, kProve, [&](const KeeperCall::Outcome&) {
    call.Run(second, kProve, [&](const KeeperCall::Outcome& outcome) { answered = outcome; });
  });
  ASSERT_TRUE(TurnUntil([&] { return answered.has_value(); }));
  EXPECT_TRUE(answered->result) << answered->result.reason();
  EXPECT_EQ(answered->entered, (EnteredTables{false, true}));
  EXPECT_FALSE(call.waiting());
  EXPECT_EQ(ReadFile(folder.File("started")), "first\nsecond\n");
}

// The keeper runs as its own account: this program could not kill it if it
// tried. Past its patience the call fails at once, the next request goes
// ahead, and the keeper finishes its work in its own time.
TEST_F(KeeperCallTest, AKeeperPastItsPatienceIsLeftToFinishOnItsOwn) {
  KeeperCall call(std::chrono::milliseconds(200));
  const std::string slow = Keeper("slow", "cat > /dev/null; sleep 2; touch finished; echo ok");
  std::optional<KeeperCall::Outcome> first, second;
  call.Run(slow, kProve, [&](const KeeperCall::Outcome& outcome) { first = outcome; });
  call.Run(Keeper("quick", "cat > /dev/null; echo 'ok score'"), kProve,
           [&](const KeeperCall::Outcome& outcome) { second = outcome; });
  ASSERT_TRUE(TurnUntil([&] { return second.has_value(); }));
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(first->result);
  EXPECT_NE(first->result.reason().find("no answer within"), std::string::npos) << first->result.reason();
  EXPECT_FALSE(first->refused);
  EXPECT_TRUE(second->result) << second->result.reason();
  EXPECT_FALSE(Exists(folder.File("finished")));
  EXPECT_TRUE(TurnUntil([&] { return Exists(folder.File("finished")); })) << "the slow keeper was stopped";
}

// Deleting a running QProcess kills it and waits for it, up to 30 s: with a
// keeper that cannot be killed, the window would freeze meanwhile.
TEST_F(KeeperCallTest, EndingWithAKeeperStillAtWorkNeitherStopsNorWaitsForIt) {
  {
    KeeperCall call;
    call.Run(Keeper("slow", "touch started; cat > /dev/null; sleep 2; touch finished; echo ok"), kProve,
             [](const KeeperCall::Outcome&) { ADD_FAILURE() << "an answer after the call was gone"; });
    ASSERT_TRUE(TurnUntil([&] { return Exists(folder.File("started")); }));
  }
  EXPECT_FALSE(Exists(folder.File("finished"))) << "the call waited for its keeper";
  EXPECT_TRUE(TurnUntil([&] { return Exists(folder.File("finished")); })) << "the keeper was stopped";
}

} // namespace
} // namespace falbrik
