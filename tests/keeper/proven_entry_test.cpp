// A game's record proven through the keeper's service, on a folder of the
// test's own: every way a record fails to prove its game is refused with
// its reason and leaves every file as it was; honest games of every shape
// enter their replayed figures, use their seeds and leave their records.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "headless/record_play.h"
#include "keeper/honest_record.h"
#include "keeper/keeper_folder.h"
#include "keeper/served_folder.h"
#include "keeper/stored_name.h"
#include "storage/record_writer.h"
#include "storage/score_lock.h"

namespace falbrik {
namespace {

using namespace testing;
using std::chrono::milliseconds;

const std::string kNotDealt = "a seed of this game was not dealt to this account";

// What a row gives the keeper to prove.
struct Attempt {
  GameRecord record;
  std::string name = "ANN";
  EpochTime at = kDealtAt + milliseconds(1);
  std::string bytes = {}; // the record's bytes, when not those of `record`
};

std::string BytesOf(const Attempt& attempt) {
  return attempt.bytes.empty() ? GameRecordBytes(attempt.record) : attempt.bytes;
}

RecordPlayed Replayed(const GameRecord& record) { return PlayRecord(record); }

// What an entered game leaves: its replayed score under its name, its seeds
// used, and its record kept with the keeper's player and account lines.
void ExpectEntered(const ServedFolder& folder, const Attempt& attempt, const KeeperReply& reply, const char* row) {
  EXPECT_EQ(reply.status, KeeperStatus::Done) << row << ": " << reply.line;
  EXPECT_TRUE(reply.line.starts_with("ok score")) << row << ": " << reply.line;
  const RecordPlayed played = Replayed(attempt.record);
  const std::string stored = RecordText(attempt.name);
  EXPECT_EQ(Standing(folder.Tables(), stored).first, played.result.score) << row;
  const auto dealt = DealtSeeds::Parse(ReadFile(folder.File("dealt-seeds")));
  ASSERT_TRUE(std::holds_alternative<DealtSeeds>(dealt)) << row;
  for (const RecordPart& part : attempt.record.parts)
    EXPECT_FALSE(std::get<DealtSeeds>(dealt).Find(kAnn, part.seed)) << row << ": seed " << part.seed << " stays";
  GameRecord kept = attempt.record;
  kept.player = stored;
  kept.account = kAnn;
  EXPECT_EQ(ReadFile(folder.File("records/" + *KeptRecordFileName(KeptTable::Score, stored))), GameRecordBytes(kept))
      << row;
}

// Tables whose ten rows all beat any game the tests play, `last` the
// bottom one's name.
std::string FullTables(const std::string& last, double lastScore) {
  ScoreTables tables = ScoreTables::ResultsDesign();
  for (int k = 0; k < kTableEntries; ++k) {
    tables.score[k] = {1e9 - k, "P" + std::to_string(k)};
    tables.lines[k] = {30000.0 - k, "P" + std::to_string(k)};
  }
  tables.score.back() = {lastScore, last};
  return ScoreFileBytes(tables, "");
}

TEST(ProvenEntry, RefusesEveryRecordThatProvesNoGameAndEntersTheReplayedFiguresOfHonestOnes) {
  const std::string tooFast = "this game was played faster than time allows";
  struct Row {
    const char* name;
    std::function<Attempt(const ServedFolder&)> play; // deals what it needs; what is then proven
    std::string refusal;                              // empty: the replayed figures enter
  };
  const std::vector<Row> rows = {
      {"a new game", [](const ServedFolder& f) { return Attempt{HonestRecord({f.Deal(kAnn)})}; }, ""},
      {"continued once",
       [](const ServedFolder& f) {
         return Attempt{HonestRecord({f.Deal(kAnn), f.Deal(kAnn)})};
       },
       ""},
      {"continued twice",
       [](const ServedFolder& f) {
         return Attempt{HonestRecord({f.Deal(kAnn), f.Deal(kAnn), f.Deal(kAnn)})};
       },
       ""},
      {"ended by New Game",
       [](const ServedFolder& f) { return Attempt{HonestRecord({f.Deal(kAnn)}, HonestEnd::NewGame)}; }, ""},
      {"a game of many ticks, proven once their time has passed",
       [](const ServedFolder& f) {
         Attempt attempt{GravityRecord(f.Deal(kAnn))};
         attempt.at = kDealtAt + Replayed(attempt.record).parts[0].tickTime;
         return attempt;
       },
       ""},
      {"a record edited into another game: the keeper enters what it replays to",
       [](const ServedFolder& f) {
         // A seed of the test's choosing, whose edited game scores otherwise.
         WriteFile(f.File("dealt-seeds"),
                   std::to_string(kAnn) + " 1 " + std::to_string(kDealtAt.time_since_epoch().count()) + "\n");
         const GameRecord honest = HonestRecord({1});
         Attempt attempt{MirroredRecord(honest)};
         EXPECT_NE(Replayed(attempt.record).result.score, Replayed(honest).result.score);
         return attempt;
       },
       ""},
      {"a record that says it is another account's",
       [](const ServedFolder& f) {
         Attempt attempt{HonestRecord({f.Deal(kAnn)})};
         attempt.record.player = "ZED";
         attempt.record.account = kZed;
         return attempt;
       },
       ""},

      {"a record that does not read",
       [](const ServedFolder& f) {
         Attempt attempt{HonestRecord({f.Deal(kAnn)})};
         attempt.bytes = "Falbrik game record 2\n" + GameRecordBytes(attempt.record).substr(22);
         return attempt;
       },
       "this game's record does not read: line 1: the record does not start with \"Falbrik game record 1\""},
      {"a seed not dealt", [](const ServedFolder& f) { return Attempt{HonestRecord({f.Deal(kAnn) ^ 1})}; }, kNotDealt},
      {"a seed dealt to another account", [](const ServedFolder& f) { return Attempt{HonestRecord({f.Deal(kZed)})}; },
       kNotDealt},
      {"a later part's seed dealt to another account",
       [](const ServedFolder& f) {
         return Attempt{HonestRecord({f.Deal(kAnn), f.Deal(kZed)})};
       },
       kNotDealt},
      {"one seed in two parts",
       [](const ServedFolder& f) {
         const std::uint64_t seed = f.Deal(kAnn);
         return Attempt{HonestRecord({seed, seed})};
       },
       "this game uses one of its seeds twice"},
      {"a game proven a second time",
       [](const ServedFolder& f) {
         Attempt attempt{HonestRecord({f.Deal(kAnn)})};
         EXPECT_EQ(f.Prove(kAnn, attempt.name, attempt.record).status, KeeperStatus::Done);
         return attempt;
       },
       kNotDealt},
      {"an edited event: a drop after the game's end",
       [](const ServedFolder& f) {
         Attempt attempt{HonestRecord({f.Deal(kAnn)})};
         attempt.record.parts[0].runs.push_back({GameEvent::Drop, 1});
         return attempt;
       },
       "this game does not play again: an event of part 1 follows the game's end"},
      {"a game that never ended",
       [](const ServedFolder& f) {
         Attempt attempt{HonestRecord({f.Deal(kAnn)})};
         attempt.record.parts[0].runs.pop_back();
         return attempt;
       },
       "this game did not end"},
      {"a game of many ticks proven right after its deal",
       [](const ServedFolder& f) { return Attempt{GravityRecord(f.Deal(kAnn))}; }, tooFast},
      {"ticks denser than the level allows: the multiplier's seconds taken out",
       [](const ServedFolder& f) {
         Attempt attempt{GravityRecord(f.Deal(kAnn))};
         std::erase_if(attempt.record.parts[0].runs,
                       [](const EventRun& run) { return run.event == GameEvent::MultiplierSecond; });
         attempt.at = kDealtAt + std::chrono::hours(1);
         return attempt;
       },
       "this game's pieces fell faster than its level allows"},
      {"a continued game whose saved position was edited",
       [](const ServedFolder& f) {
         Attempt attempt{HonestRecord({f.Deal(kAnn), f.Deal(kAnn)})};
         RecordPart& continued = attempt.record.parts[1];
         continued.position = EditedPosition(continued.seed, *continued.position, 5000);
         return attempt;
       },
       "a continued part did not begin where the game was saved"},
      {"another account's name",
       [](const ServedFolder& f) {
         EXPECT_EQ(f.Prove(kZed, "ANN", HonestRecord({f.Deal(kZed)})).status, KeeperStatus::Done);
         return Attempt{HonestRecord({f.Deal(kAnn)})};
       },
       "the name ANN belongs to another account"},
      {"another account's name, for a game that earns no place",
       [](const ServedFolder& f) {
         EXPECT_EQ(f.Prove(kZed, "ANN", HonestRecord({f.Deal(kZed)})).status, KeeperStatus::Done);
         WriteFile(f.File("Falbrik.txt"), FullTables("P9", 1e9 - 9));
         return Attempt{HonestRecord({f.Deal(kAnn)})};
       },
       "the name ANN belongs to another account"},
      {"another account's name, as the tables store it",
       [](const ServedFolder& f) {
         EXPECT_EQ(f.Prove(kZed, "AN'N", HonestRecord({f.Deal(kZed)})).status, KeeperStatus::Done);
         Attempt attempt{HonestRecord({f.Deal(kAnn)})};
         attempt.name = "AN\"N";
         return attempt;
       },
       "the name AN\"N belongs to another account"},
  };
  for (const Row& row : rows) {
    const ServedFolder folder;
    const Attempt attempt = row.play(folder);
    const std::string before = folder.Files();
    const KeeperReply reply = folder.Prove(kAnn, attempt.name, BytesOf(attempt), attempt.at);
    if (row.refusal.empty()) {
      ExpectEntered(folder, attempt, reply, row.name);
    } else {
      EXPECT_EQ(reply.status, KeeperStatus::NotConfirmed) << row.name << ": " << reply.line;
      EXPECT_EQ(reply.line, "error: " + row.refusal) << row.name;
      EXPECT_EQ(folder.Files(), before) << row.name;
    }
  }
}

// A name is claimed by a result that enters a table, and by no other.
TEST(ProvenEntry, AGameThatEarnsNoPlaceUsesItsSeedsAndClaimsNoName) {
  const ServedFolder folder;
  WriteFile(folder.File("Falbrik.txt"), FullTables("P9", 1e9 - 9));
  const std::uint64_t seed = folder.Deal(kZed);
  const KeeperReply reply = folder.Prove(kZed, "ANN", HonestRecord({seed}));
  EXPECT_EQ(reply.status, KeeperStatus::Done);
  EXPECT_EQ(reply.line, "ok");
  EXPECT_EQ(ReadFile(folder.File("dealt-seeds")), "");
  EXPECT_FALSE(Exists(folder.File("name-owners")));

  WriteFile(folder.File("Falbrik.txt"), "");
  EXPECT_EQ(folder.Prove(kAnn, "ANN", HonestRecord({folder.Deal(kAnn)})).line.rfind("ok score", 0), 0u);
  EXPECT_EQ(ReadFile(folder.File("name-owners")), std::to_string(kAnn) + " ANN\n");
}

TEST(ProvenEntry, KeepsTheRecordOfEachEntryStandingAndForgetsThoseThatLeft) {
  const ServedFolder folder;
  // OLD, at the bottom, leaves the score table as ANN enters; its record in
  // the lines table stays with its entry there.
  WriteFile(folder.File("Falbrik.txt"), FullTables("OLD", 1));
  ASSERT_EQ(::mkdir(folder.File("records").c_str(), 0755), 0);
  for (const KeptTable table : {KeptTable::Score, KeptTable::Lines})
    WriteFile(folder.File("records/" + *KeptRecordFileName(table, "OLD")), "OLD's game");
  WriteFile(folder.File("records/" + *KeptRecordFileName(KeptTable::Lines, "P3")), "P3's game");
  const Attempt ann{HonestRecord({folder.Deal(kAnn)})};
  ExpectEntered(folder, ann, folder.Prove(kAnn, "ANN", ann.record), "ANN");
  EXPECT_FALSE(Exists(folder.File("records/" + *KeptRecordFileName(KeptTable::Score, "OLD"))));
  EXPECT_EQ(ReadFile(folder.File("records/" + *KeptRecordFileName(KeptTable::Lines, "P3"))), "P3's game");

  // A name too long for its record's file name enters all the same.
  const ServedFolder fresh;
  const std::string longName(kMaxKeptRecordNameBytes + 1, 'Z');
  EXPECT_EQ(fresh.Prove(kAnn, longName, HonestRecord({fresh.Deal(kAnn)})).line.rfind("ok score", 0), 0u);
  EXPECT_EQ(fresh.Tables().score[0].name, longName);
  EXPECT_TRUE(std::filesystem::is_empty(fresh.File("records")));
}

// A keeper's service in a child process; its reply comes back through a
// pipe as "STATUS LINE".
class ChildProof {
public:
  ChildProof(const ServedFolder& folder, std::uint32_t uid, const std::string& name, const GameRecord& record,
             int go = -1) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // Without the test's descriptors: a lock the test holds would
      // otherwise stay held in the child after the test lets go.
      for (int fd = 3; fd < 1024; ++fd)
        if (fd != out[1] && fd != go) ::close(fd);
      char ready = 0;
      if (go >= 0 && ::read(go, &ready, 1) != 1) ::_exit(2);
      const KeeperReply reply = folder.Prove(uid, name, record);
      const std::string said = std::to_string(static_cast<int>(reply.status)) + " " + reply.line;
      (void)!::write(out[1], said.data(), said.size());
      ::_exit(0);
    }
    ::close(out[1]);
    from_ = out[0];
  }
  // The reply; "no reply" when the child gave none.
  std::string Reply() {
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = ::read(from_, buffer, sizeof buffer)) > 0;)
      said.append(buffer, static_cast<std::size_t>(got));
    ::close(from_);
    ::waitpid(pid_, nullptr, 0);
    return said.empty() ? "no reply" : said;
  }

private:
  pid_t pid_ = -1;
  int from_ = -1;
};

// Whether an entry named `name` was opened in the folder `watch` watches,
// within 30 s.
bool Opened(int watch, std::string_view name) {
  for (;;) {
    pollfd ready{watch, POLLIN, 0};
    if (::poll(&ready, 1, 30000) <= 0) return false;
    alignas(inotify_event) char events[4096];
    const ssize_t got = ::read(watch, events, sizeof events);
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if (event->len > 0 && std::string_view(event->name) == name) return true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

// Another keeper holds the lock from before the proof starts until it has
// played the game again and waits at the lock: the replay needed no lock.
// Meanwhile that keeper may use the game's seed (as a proof of the same game
// would); the seeds read again under the lock then refuse the game.
TEST(ProvenEntry, TheReplayTakesNoLockAndTheSeedsAreReadAgainUnderIt) {
  for (const bool seedUsedMeanwhile : {false, true}) {
    const ServedFolder folder;
    const std::uint64_t seed = folder.Deal(kAnn);
    KeeperFolder other;
    ASSERT_TRUE(KeeperFolder::Open(folder.path(), other));
    ASSERT_TRUE(other.Lock(kScoreLockPatience));
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(::inotify_add_watch(watch, folder.path().c_str(), IN_OPEN), 0);
    ChildProof proof(folder, kAnn, "ANN", HonestRecord({seed}));
    ASSERT_TRUE(Opened(watch, "Falbrik.txt.lock")) << "the proof never came to the lock";
    if (seedUsedMeanwhile) {
      DealtSeeds dealt;
      ASSERT_TRUE(ReadDealtSeeds(other, dealt));
      ASSERT_TRUE(dealt.Use(kAnn, std::vector<std::uint64_t>{seed}));
      ASSERT_TRUE(WriteDealtSeeds(other, dealt));
    }
    other = KeeperFolder();
    ::close(watch);
    const std::string reply = proof.Reply();
    if (seedUsedMeanwhile) {
      EXPECT_EQ(reply, "3 error: " + kNotDealt);
      EXPECT_FALSE(Exists(folder.File("Falbrik.txt")));
    } else {
      EXPECT_EQ(reply.rfind("0 ok score", 0), 0u) << reply;
    }
  }
}

TEST(ProvenEntry, TwoAccountsProvingAtOnceBothEnter) {
  const ServedFolder folder;
  const GameRecord ann = HonestRecord({folder.Deal(kAnn)});
  const GameRecord zed = HonestRecord({folder.Deal(kZed)});
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  ChildProof first(folder, kAnn, "ANN", ann, go[0]);
  ChildProof second(folder, kZed, "ZED", zed, go[0]);
  ASSERT_EQ(::write(go[1], "gg", 2), 2);
  ::close(go[1]);
  ::close(go[0]);
  EXPECT_EQ(first.Reply().rfind("0 ok score", 0), 0u);
  EXPECT_EQ(second.Reply().rfind("0 ok score", 0), 0u);
  const ScoreTables tables = folder.Tables();
  EXPECT_EQ(Standing(tables, "ANN").first, Replayed(ann).result.score);
  EXPECT_EQ(Standing(tables, "ZED").first, Replayed(zed).result.score);
}

} // namespace
} // namespace falbrik
