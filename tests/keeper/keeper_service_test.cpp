// The keeper's service on a folder of its own, without the installation:
// what each request does to the keeper's files, whoever runs the tests.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "headless/record_play.h"
#include "keeper/honest_record.h"
#include "keeper/served_folder.h"
#include "storage/score_file.h"

namespace falbrik {
namespace {

using namespace testing;
using std::chrono::milliseconds;

std::string DealtLine(std::uint32_t uid, std::uint64_t seed, EpochTime at) {
  return std::to_string(uid) + " " + std::to_string(seed) + " " + std::to_string(at.time_since_epoch().count()) + "\n";
}

TEST(KeeperService, DealsEachAccountSeedsOfItsOwnAndRemembersWhen) {
  const ServedFolder folder;
  const std::uint64_t first = folder.Deal(kAnn, kDealtAt);
  const std::uint64_t second = folder.Deal(kAnn, kDealtAt + milliseconds(5000));
  const std::uint64_t zeds = folder.Deal(kZed, kDealtAt + milliseconds(6000));
  EXPECT_NE(first, second);
  EXPECT_NE(second, zeds);
  EXPECT_EQ(ReadFile(folder.File("dealt-seeds")), DealtLine(kAnn, first, kDealtAt) +
                                                      DealtLine(kAnn, second, kDealtAt + milliseconds(5000)) +
                                                      DealtLine(kZed, zeds, kDealtAt + milliseconds(6000)));
  struct stat info {};
  ASSERT_EQ(::stat(folder.File("dealt-seeds").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// The first seed from 1 on whose honest game's figures `wanted` takes.
std::uint64_t SeedWhere(const std::function<bool(const GameResult&)>& wanted) {
  for (std::uint64_t seed = 1;; ++seed)
    if (wanted(PlayRecord(HonestRecord({seed})).result)) return seed;
}

GameResult Figures(std::uint64_t seed) { return PlayRecord(HonestRecord({seed})).result; }

TEST(KeeperService, EntersProvenResultsAndLetsOnlyAnAdministratorsAccountSetTheMessage) {
  const ServedFolder folder;
  // Games whose figures the rows need: ANN's first is beaten in score by
  // neither later one, and in lines by the second.
  const std::uint64_t noLines = SeedWhere([](const GameResult& r) { return r.lines == 0; });
  const GameResult best = Figures(noLines);
  const std::uint64_t moreLines = SeedWhere([&](const GameResult& r) { return r.lines > 0 && r.score < best.score; });
  const std::uint64_t worse = SeedWhere([&](const GameResult& r) { return r.lines == 0 && r.score < best.score; });
  WriteFile(folder.File("dealt-seeds"), DealtLine(kAnn, noLines, kDealtAt) + DealtLine(kAnn, moreLines, kDealtAt) +
                                            DealtLine(kAnn, worse, kDealtAt));
  OsAccount administrator;
  administrator.loginName = "falbrikops";
  const struct {
    KeeperRequest request;
    OsAccount account;
    KeeperStatus status;
    const char* line;
  } cases[] = {
      {{KeeperRequest::Kind::Prove, "ANN", {}, GameRecordBytes(HonestRecord({noLines}))},
       {"ann"},
       KeeperStatus::Done,
       "ok score"},
      {{KeeperRequest::Kind::Prove, "ANN", {}, GameRecordBytes(HonestRecord({moreLines}))},
       {"ann"},
       KeeperStatus::Done,
       "ok lines"},
      {{KeeperRequest::Kind::Prove, "ANN", {}, GameRecordBytes(HonestRecord({worse}))},
       {"ann"},
       KeeperStatus::Done,
       "ok"},
      {{KeeperRequest::Kind::Motd, "falbrikops", "not from here", {}},
       {"ann"},
       KeeperStatus::Failed,
       "error: only an administrator may set the message of the day"},
      {{KeeperRequest::Kind::Motd, "FALBRIKOPS", "Servers down", {}}, administrator, KeeperStatus::Done, "ok"},
  };
  for (const auto& c : cases) {
    const KeeperReply reply =
        Serve(c.request, folder.path(), {kAnn, c.account}, {"falbrikops"}, [] { return kDealtAt + milliseconds(1); });
    EXPECT_EQ(reply.status, c.status) << c.line;
    EXPECT_EQ(reply.line, c.line);
  }
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(ReadFile(folder.File("Falbrik.txt")), tables, motd);
  EXPECT_EQ(Standing(tables, "ANN"), (std::pair<double, double>(best.score, Figures(moreLines).lines)));
  EXPECT_EQ(motd, "Servers down");
}

// Whatever keeps the keeper from its files, it answers why, and the tables
// and the seeds stay byte for byte as they were.
TEST(KeeperService, AnyFailureIsAnsweredAndLeavesTheTablesAndTheSeedsAsTheyWere) {
  const std::string tables = ScoreFileBytes(ScoreTables::ResultsDesign(), "before");
  const std::uint64_t seed = 7;
  const std::string seeds = DealtLine(kAnn, seed, kDealtAt);
  const struct {
    const char* name;
    mode_t folderMode;
    mode_t tablesMode;
    mode_t seedsMode;
    std::string owners;
  } rows[] = {
      {"a folder its group may write", 0775, 0644, 0600, ""},
      {"tables its group may write", 0755, 0664, 0600, ""},
      {"dealt seeds others may write", 0755, 0644, 0606, ""},
      {"names' owners that do not read", 0755, 0644, 0600, "61001\n"},
  };
  for (const auto& row : rows) {
    const ServedFolder folder;
    WriteFile(folder.File("Falbrik.txt"), tables);
    WriteFile(folder.File("dealt-seeds"), seeds);
    if (!row.owners.empty()) WriteFile(folder.File("name-owners"), row.owners);
    ::chmod(folder.File("Falbrik.txt").c_str(), row.tablesMode);
    ::chmod(folder.File("dealt-seeds").c_str(), row.seedsMode);
    ::chmod(folder.path().c_str(), row.folderMode);
    const KeeperReply reply = folder.Prove(kAnn, "ANN", HonestRecord({seed}));
    EXPECT_EQ(reply.status, KeeperStatus::Failed) << row.name;
    EXPECT_EQ(reply.line.rfind("error: ", 0), 0u) << row.name << ": " << reply.line;
    EXPECT_EQ(ReadFile(folder.File("Falbrik.txt")), tables) << row.name;
    EXPECT_EQ(ReadFile(folder.File("dealt-seeds")), seeds) << row.name;
  }
}

// Proves ANN's record in a child whose writes stop at `limit` bytes: true
// when the keeper answered the failed write as a failure.
bool ProveFailsUnderFileSizeLimit(const ServedFolder& folder, const GameRecord& record, rlim_t limit) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &small);
    const KeeperReply reply = folder.Prove(kAnn, "ANN", record);
    ::_exit(reply.status == KeeperStatus::Failed && reply.line.starts_with("error: ") ? 0 : 1);
  }
  int status = -1;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A write that fails under the lock, before the tables (a file-size limit
// that only the kept record is past): answered, the tables as they were and
// the seeds still dealt, so that the same game enters once the write can be
// made.
TEST(KeeperService, AWriteThatFailsBeforeTheTablesLeavesThemAndTheSeedsForAnotherTry) {
  const ServedFolder folder;
  const std::string tables = ScoreFileBytes(ScoreTables::ResultsDesign(), "before");
  WriteFile(folder.File("Falbrik.txt"), tables);
  // A continued game: its record, with the saved game in it, is larger than
  // any other file the keeper writes, so the limit stops that write alone.
  const GameRecord record = HonestRecord({folder.Deal(kAnn), folder.Deal(kAnn)});
  const std::string seeds = ReadFile(folder.File("dealt-seeds"));
  GameRecord kept = record;
  kept.player = "ANN";
  kept.account = kAnn;
  const rlim_t limit = GameRecordBytes(kept).size() - 1;
  ASSERT_GT(limit, 2 * tables.size());
  EXPECT_TRUE(ProveFailsUnderFileSizeLimit(folder, record, limit)) << "the failed write was not answered as a failure";
  EXPECT_EQ(ReadFile(folder.File("Falbrik.txt")), tables);
  EXPECT_EQ(ReadFile(folder.File("dealt-seeds")), seeds);
  EXPECT_EQ(folder.Prove(kAnn, "ANN", record).line.rfind("ok score", 0), 0u);
}

// The tables' own write fails (a file-size limit that only they are past,
// with a long message of the day): the game has not counted, so its seeds
// are given back and the same record enters once the write can be made.
TEST(KeeperService, ATablesWriteThatFailsGivesTheSeedsBack) {
  const ServedFolder folder;
  const std::string tables = ScoreFileBytes(ScoreTables::ResultsDesign(), std::string(1024, 'm'));
  WriteFile(folder.File("Falbrik.txt"), tables);
  const GameRecord record = HonestRecord({folder.Deal(kAnn)});
  const std::string seeds = ReadFile(folder.File("dealt-seeds"));
  GameRecord kept = record;
  kept.player = "ANN";
  kept.account = kAnn;
  const rlim_t limit = tables.size() - 40; // short of the tables whatever the entry changes
  ASSERT_LT(GameRecordBytes(kept).size(), limit);
  EXPECT_TRUE(ProveFailsUnderFileSizeLimit(folder, record, limit)) << "the failed write was not answered as a failure";
  EXPECT_EQ(ReadFile(folder.File("Falbrik.txt")), tables);
  EXPECT_EQ(ReadFile(folder.File("dealt-seeds")), seeds);
  EXPECT_EQ(folder.Prove(kAnn, "ANN", record).line.rfind("ok score", 0), 0u);
}

} // namespace
} // namespace falbrik
