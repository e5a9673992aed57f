// The score keeper's calls, against scripts that stand in for it: each
// answer and exit status read as the keeper means it, and a keeper that
// takes too long is left to end on its own, never killed or waited for.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>

#include "support/scratch_folder.h"
#include "tables_client/keeper_call.h"

namespace falbrik {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::TempFolder;

const KeeperRequest kEnter{KeeperRequest::Kind::Enter, "ANN", 700, 12, {}};

// Turns the event loop until `done` or a generous while has passed.
bool TurnUntil(const std::function<bool()>& done, int milliseconds = 20000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

struct KeeperCallTest : ::testing::Test {
  // A keeper made of the shell commands; it runs from the scratch folder.
  std::string Keeper(const std::string& name, const std::string& commands) const {
    const std::string path = folder.File(name);
    testing::WriteFile(path, "#!/bin/sh\ncd '" + folder.path() + "' || exit 9\n" + commands + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }

  std::optional<KeeperCall::Outcome> Ask(KeeperCall& call, const std::string& keeper) {
    std::optional<KeeperCall::Outcome> outcome;
    call.Run(keeper, kEnter, [&](const KeeperCall::Outcome& answered) { outcome = answered; });
    EXPECT_TRUE(TurnUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(call.waiting());
    return outcome;
  }

  TempFolder folder;
};

TEST_F(KeeperCallTest, EachAnswerIsReadWithItsExitStatus) {
  const struct {
    const char* name;
    const char* commands;
    bool ok;
    EnteredTables entered;
    bool refused;
    const char* words; // in the failure
    // clang-format off
  } cases[] = {
      {"both tables entered", "echo 'ok score lines'", true, {true, true}, false, ""},
      {"nothing entered", "echo ok", true, {}, false, ""},
      {"refused for now", "echo 'error: the tables are in use'; exit 1", false, {}, false, "the tables are in use"},
      {"a request it cannot read", "echo 'error: LINES must be a whole number'; exit 2", false, {}, true,
       "LINES must be a whole number"},
      {"ok, but a failing status", "echo ok; exit 1", false, {}, false, "status 1"},
      {"no answer", "exit 0", false, {}, false, "no answer"},
      {"killed before it answered", "kill -9 $$", false, {}, false, "ended before it answered"},
  };
  // clang-format on
  for (const auto& c : cases) {
    KeeperCall call;
    const auto outcome = Ask(call, Keeper("keeper", std::string("cat > request\n") + c.commands));
    ASSERT_TRUE(outcome) << c.name;
    EXPECT_EQ(outcome->result.ok(), c.ok) << c.name << ": " << outcome->result.reason();
    EXPECT_EQ(outcome->entered, c.entered) << c.name;
    EXPECT_EQ(outcome->refused, c.refused) << c.name;
    EXPECT_NE(outcome->result.reason().find(c.words), std::string::npos) << c.name << ": " << outcome->result.reason();
    EXPECT_EQ(ReadFile(folder.File("request")), "enter\tANN\t700\t12\n") << c.name;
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
  call.Run(first, kEnter, [&](const KeeperCall::Outcome&) {
    call.Run(second, kEnter, [&](const KeeperCall::Outcome& outcome) { answered = outcome; });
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
  call.Run(slow, kEnter, [&](const KeeperCall::Outcome& outcome) { first = outcome; });
  call.Run(Keeper("quick", "cat > /dev/null; echo 'ok score'"), kEnter,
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
    call.Run(Keeper("slow", "touch started; cat > /dev/null; sleep 2; touch finished; echo ok"), kEnter,
             [](const KeeperCall::Outcome&) { ADD_FAILURE() << "an answer after the call was gone"; });
    ASSERT_TRUE(TurnUntil([&] { return Exists(folder.File("started")); }));
  }
  EXPECT_FALSE(Exists(folder.File("finished"))) << "the call waited for its keeper";
  EXPECT_TRUE(TurnUntil([&] { return Exists(folder.File("finished")); })) << "the keeper was stopped";
}

} // namespace
} // namespace falbrik
