// The score keeper as the package installs it (installed_keeper.h): what it
// answers, who may set the message, the files it keeps and the shared table
// that accounts in no extra group prove their games into.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "headless/record_play.h"
#include "keeper/dealt_seeds.h"
#include "keeper/honest_record.h"
#include "keeper/installed_keeper.h"
#include "keeper/name_owners.h"
#include "keeper/served_folder.h"
#include "keeper/stored_name.h"
#include "storage/keeper_request.h"
#include "storage/score_file.h"

namespace falbrik {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Each test drives the keeper as some account and checks two things apart: the answer it gave, and
// the files it left behind. Inputs that should enter start from a seed dealt to the same account,
// since a proof is refused when its seed was dealt to another. The expected score comes from
// replaying the record here with PlayRecord, not from the keeper's answer. The last test kills
// keepers during their run and reads their files back after every kill.
class Keeper : public InstalledKeeper {};

// Reads the tables' file afresh on each call, so it shows what the keeper stored rather than what
// it answered.
std::string Motd() {
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(ReadFile(kTables), tables, motd);
  return motd;
}

// The open is tried as the account itself, so the system's own permission check decides, folders
// on the way included. It creates and truncates nothing. A missing file gives 0 just as a
// forbidden one does, so 0 means "not allowed" only where the file is known to exist.
int WritableFor(const Account& account, const std::string& path) {
  return RunAsAccount(
      account, [&] { return ::open(path.c_str(), O_WRONLY) >= 0 ? 1 : 0; }, 022, ExtraGroups::None);
}

// Where a row's input holds these, the keeper gets an honest game's record
// from a seed it has just dealt to the player, or to another account.
constexpr std::string_view kPlayersRecord = "{RECORD}";
constexpr std::string_view kOthersRecord = "{OTHERS}";

// The rows run in order on the same tables, so what one row enters is still there for the next.
// Every refused proof that gives a well-formed name uses BOB, so his absence at the end shows that
// none of them left an entry.
TEST_F(Keeper, AnswersEveryRequestAndLeavesTheTablesAsTheyWereOnAnyError) {
  // 1 << 20 is 1048576 bytes with no line end among them, far past the 4096 a request's line may
  // have.
  const std::string megabyte(1 << 20, 'x');
  // Must stay equal to kPlayersRecord, which the loop below searches for. The real record is put
  // in only when its row runs.
  const std::string record = "{RECORD}";
  const struct {
    const char* name;
    std::string input;
    std::vector<std::string> arguments;
    int status;
    // Compared as a prefix where the status is 0, and whole for every error.
    std::string answer; // its start, for a game that enters: its figures decide the rest
    // The name whose score is checked against the replay; null for a row that enters no game.
    const char* enters = nullptr;
    // clang-format off
  } cases[] = {
      {"a proven game", "prove\tANN\n" + record, {}, 0, "ok score", "ANN"},
      {"CR LF ends the line", "prove\tDEE\r\n" + record, {}, 0, "ok score", "DEE"},
      {"a deal", "deal\n", {}, 0, "ok seed "},
      {"a deal as arguments", "", {"deal"}, 0, "ok seed "},
      {"a deal without its line end", "deal", {}, 0, "ok seed "},
      {"a game whose seed was dealt to another account", "prove\tBOB\n{OTHERS}", {}, 3,
       "error: a seed of this game was not dealt to this account\n"},
      {"a record that does not read", "prove\tBOB\nFalbrik game record 1\npart 1\n3x\n", {}, 3,
       "error: this game's record does not read: line 3: byte 2 is neither an event nor a count\n"},
      {"the withdrawn enter, with a made-up score", "enter\tBOB\t999999\t99\n", {}, 2,
       "error: the request is none of deal, prove and motd\n"},
      {"the withdrawn enter as arguments", "", {"enter", "BOB", "999999", "99"}, 2,
       "error: the request is none of deal, prove and motd\n"},
      {"a score beside the proof", "prove\tBOB\t999999\n" + record, {}, 2,
       "error: prove takes NAME, and the record after the line\n"},
      {"prove as arguments", "", {"prove", "BOB"}, 2,
       "error: prove takes its record on standard input, after the request's line\n"},
      {"prove without its record", "prove\tBOB\n", {}, 2, "error: prove came without its record\n"},
      {"a field missing", "prove\n" + record, {}, 2, "error: prove takes NAME, and the record after the line\n"},
      {"deal with a field more", "deal\tBOB\n", {}, 2, "error: deal takes nothing more\n"},
      {"a line after a deal", "deal\ndeal\n", {}, 2, "error: more than one line\n"},
      {"no request at all", "", {}, 2, "error: the request is none of deal, prove and motd\n"},
      {"another request", "wipe\tANN\n", {}, 2, "error: the request is none of deal, prove and motd\n"},
      {"an empty name", "prove\t\n" + record, {}, 2, "error: NAME must be 1 to 255 bytes long\n"},
      {"a name too long", "prove\t" + std::string(256, 'N') + "\n" + record, {}, 2,
       "error: NAME must be 1 to 255 bytes long\n"},
      {"a control character", "prove\tA\x1b[2JN\n" + record, {}, 2, "error: a control character in the request\n"},
      {"a C1 control character", "prove\tA\xc2\x9d" "N\n" + record, {}, 2,
       "error: a control character in the request\n"},
      {"a line of a megabyte", megabyte, {}, 2, "error: the request's line is longer than 4096 bytes\n"},
      {"a record past its bound", "prove\tBOB\n" + std::string(kMaxGameRecordBytes + 1, 't'), {}, 2,
       "error: the record is longer than 1 MiB\n"},
      {"an input past the keeper's bound", "prove\tBOB\n" + std::string(kMaxKeeperInputBytes, 't'), {}, 2,
       "error: the request is longer than the keeper takes\n"},
      {"a message too long", "motd\tfalbrikops\t" + std::string(1025, 'm') + "\n", {}, 2,
       "error: the message is longer than 1024 bytes\n"},
      {"a message from a player who claims an administrator's name", "motd\tfalbrikops\tfree games\n", {}, 1,
       "error: only an administrator may set the message of the day\n"},
  };
  // clang-format on
  for (const auto& c : cases) {
    std::string input = c.input;
    GameRecord proven;
    if (const std::size_t at = input.find(kPlayersRecord); at != std::string::npos) {
      // Kept beyond this block because its replay gives the score expected in the table further
      // down.
      proven = HonestRecord({DealAs(kPlayer)});
      input.replace(at, kPlayersRecord.size(), GameRecordBytes(proven));
    } else if (const std::size_t others = input.find(kOthersRecord); others != std::string::npos) {
      input.replace(others, kOthersRecord.size(), GameRecordBytes(HonestRecord({DealAs(kOtherPlayer)})));
    }
    // Taken after the dealing above, so that only the one run under test lies between this read
    // and the comparison.
    const std::string before = ReadFile(kTables);
    const KeeperOutcome outcome = RunKeeper(kPlayer, {.input = input, .arguments = c.arguments});
    EXPECT_EQ(outcome.status, c.status) << c.name << ": " << outcome.answer;
    if (c.status == 0) {
      EXPECT_TRUE(outcome.answer.starts_with(c.answer)) << c.name << ": " << outcome.answer;
    } else {
      EXPECT_EQ(outcome.answer, c.answer) << c.name;
      EXPECT_EQ(ReadFile(kTables), before) << c.name;
    }
    if (c.enters != nullptr) {
      // A keeper that answered "ok score" but stored another figure would fail here.
      EXPECT_EQ(Standing(Tables(), c.enters).first, PlayRecord(proven).result.score) << c.name;
    }
  }
  EXPECT_EQ(Standing(Tables(), "BOB").first, -1);
  EXPECT_EQ(Motd(), "");
}

int ReadableFor(const Account& account, const std::string& path) {
  return RunAsAccount(
      account, [&] { return ::open(path.c_str(), O_RDONLY) >= 0 ? 1 : 0; }, 022, ExtraGroups::None);
}

// The proof comes first so that the files checked below exist by then. Neither name nor account is
// enough alone: a player with an administrator's name is refused in the table of requests above,
// and the administrator's account with another name is refused here.
TEST_F(Keeper, OnlyAnAdministratorsAccountSetsTheMessageAndEveryFileIsTheKeepersOwn) {
  ASSERT_TRUE(RunKeeper(kPlayer, {.input = HonestProof(kPlayer, "ANN")}).answer.starts_with("ok score"));
  EXPECT_EQ(RunKeeper(kAdministrator, {.input = "motd\tFALBRIKOPS\tServers down at noon\n"}).answer, "ok\n");
  EXPECT_EQ(Motd(), "Servers down at noon");
  // Message and scores share one file, so setting the message must carry ANN's entry over.
  EXPECT_EQ(ScoreNames()[0], "ANN");
  // The account's own name is no administrator's under another one.
  EXPECT_EQ(RunKeeper(kAdministrator, {.input = "motd\tANN\tx\n"}).status, 1);
  // The tables and the records for every account to read; the lock, the
  // seeds and the names' owners for the keeper alone.
  const struct {
    // A record's file is named by the hex of the entry's bytes: A is 41 and N is 4e, so ANN gives
    // 414e4e.
    std::string path;
    mode_t mode;
    bool readable;
  } files[] = {
      {kTables, 0644, true},      {kLock, 0600, false},   {kDealtSeeds, 0600, false},
      {kNameOwners, 0600, false}, {kRecords, 0755, true}, {kRecords + "/score-414e4e.frec", 0644, true},
  };
  for (const auto& file : files) {
    struct stat info {};
    ASSERT_EQ(::stat(file.path.c_str(), &info), 0) << file.path;
    EXPECT_EQ(info.st_uid, kKeeperAccount.uid) << file.path;
    EXPECT_EQ(info.st_gid, kKeeperAccount.gid) << file.path;
    // The mask 07777 keeps the set-user-id, set-group-id and sticky bits in the comparison, so one
    // of those set by mistake fails too.
    EXPECT_EQ(info.st_mode & 07777, file.mode) << file.path;
    EXPECT_EQ(WritableFor(kPlayer, file.path), 0) << file.path;
    EXPECT_EQ(ReadableFor(kPlayer, file.path), file.readable ? 1 : 0) << file.path;
  }
}

// Three accounts in no extra group prove a game each: the one shared table
// holds exactly their replayed scores, each name is its account's, and each
// entry's record is kept, readable by all.
TEST_F(Keeper, AccountsInNoGroupAllProveIntoTheOneSharedTable) {
  const struct {
    Account account;
    const char* name;
    // The name's bytes in hex, as in the record's file name: C is 43 and Y is 59, so CY gives
    // 4359.
    const char* hex;
  } players[] = {{{61061, 61061}, "ANN", "414e4e"}, {{61062, 61062}, "BOB", "424f42"}, {{61063, 61063}, "CY", "4359"}};
  std::vector<std::string> expected;
  std::string owners;
  for (const auto& player : players) {
    const GameRecord record = HonestRecord({DealAs(player.account)});
    const KeeperOutcome outcome = RunKeeper(player.account, {.input = ProveInput(player.name, record)});
    EXPECT_TRUE(outcome.answer.starts_with("ok score")) << player.name << ": " << outcome.answer;
    expected.push_back(std::to_string(PlayRecord(record).result.score) + " " + player.name);
    // One "UID NAME" line for each claim, in the order of play, such as "61061 ANN". The file is
    // compared whole, so an extra or reordered line fails.
    owners += std::to_string(player.account.uid) + " " + player.name + "\n";
    EXPECT_EQ(ReadableFor(player.account, kRecords + "/score-" + player.hex + ".frec"), 1) << player.name;
    EXPECT_EQ(WritableFor(player.account, kTables), 0) << player.name;
  }
  std::vector<std::string> standing;
  for (const TableEntry& row : Tables().score)
    if (row.name != "--------") standing.push_back(TableCaption(row) + " " + row.name);
  // Both lists are sorted as text, where "900 ANN" comes before "1000 BOB". That is no ranking,
  // but it puts equal sets in equal order, which is all the comparison needs.
  std::sort(expected.begin(), expected.end(), std::greater<>());
  std::sort(standing.begin(), standing.end(), std::greater<>());
  EXPECT_EQ(standing, expected);
  EXPECT_EQ(ReadFile(kNameOwners), owners);
}

// The keeper's own files each read whole: the seeds, the names' owners and
// every kept record.
void ExpectEveryFileReadsWhole(const std::string& when) {
  EXPECT_TRUE(std::holds_alternative<DealtSeeds>(DealtSeeds::Parse(ReadFile(kDealtSeeds)))) << when;
  // The file may be absent while no name has been claimed; once there, it must read whole.
  if (fs::exists(kNameOwners)) {
    EXPECT_TRUE(std::holds_alternative<NameOwners>(NameOwners::Parse(ReadFile(kNameOwners)))) << when;
  }
  // With an error code passed in, a records folder that does not exist gives an empty loop instead
  // of an exception.
  std::error_code error;
  // A temporary left by a killed keeper, such as score-414e4e.frec.tmp1.0, does not parse as a
  // record's name and is passed over; half a file is allowed there.
  for (const auto& entry : fs::directory_iterator(kRecords, error))
    if (ParseKeptRecordFileName(entry.path().filename().string())) {
      EXPECT_TRUE(std::holds_alternative<GameRecord>(ReadGameRecord(ReadFile(entry.path().string()))))
          << when << ": " << entry.path();
    }
}

// Killed at any moment of its write (root can, where its caller cannot),
// the keeper leaves tables that read whole, and the next keeper sweeps what
// the killed one left.
TEST_F(Keeper, AKeeperKilledMidWriteNeverLeavesTornTables) {
  // How long a keeper takes here: the kills land late in its run, where it
  // writes, on a slow (sanitized) build as on a fast one.
  std::chrono::steady_clock::duration proving{};
  for (int run = 0; run < 5; ++run) {
    // Dealing the seed and playing the game stay outside the timed span, which covers the proving
    // run alone.
    const std::string input = HonestProof(kPlayer, "FIRST");
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(RunKeeper(kPlayer, {.input = input}).status, 0);
    proving += std::chrono::steady_clock::now() - started;
  }
  const auto run = std::chrono::duration_cast<std::chrono::microseconds>(proving) / 5;
  // From 3/5 to 11/10 of the mean run: a mean of 10000 microseconds gives delays from 6000 to
  // 11000. The upper end lies past the mean, so some keepers finish before their kill.
  std::uniform_int_distribution<long> delay(run.count() * 3 / 5, run.count() * 11 / 10);
  std::mt19937 random(7);
  int killedWhileRunning = 0;
  for (int round = 0; round < 300; ++round) {
    int in[2];
    ASSERT_EQ(::pipe(in), 0);
    // A new name each round makes every keeper claim an owner as well as enter a score.
    const std::string input = HonestProof(kPlayer, "P" + std::to_string(round));
    // The whole input is written before any reader exists. If it did not fit the pipe's buffer,
    // the write would block and the test would hang.
    ASSERT_LT(input.size(), 65536u) << "the record would not fit the pipe";
    // The write end is closed before the fork, so the child inherits no copy of it and the keeper
    // meets the end of its input after the record.
    ASSERT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(in[1]);
    // Forked by hand because the parent needs the process id to kill the keeper while it runs.
    const pid_t keeper = ::fork();
    if (keeper == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, STDOUT_FILENO);
      ::dup2(in[0], STDIN_FILENO);
      // _exit ends the child without running the test program's exit handlers or flushing its
      // buffers a second time.
      if (!BecomeAccount(kPlayer, 022, ExtraGroups::None)) ::_exit(126);
      char* argv[] = {const_cast<char*>(kKeeper.c_str()), nullptr};
      char noLeakCheck[] = "ASAN_OPTIONS=detect_leaks=0";
      char* environment[] = {noLeakCheck, nullptr};
      ::execve(kKeeper.c_str(), argv, environment);
      ::_exit(127);
    }
    ::close(in[0]);
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(keeper, SIGKILL);
    // A keeper that ended early stays unreaped until this wait, so its process id cannot have
    // passed to another process when the kill was sent.
    int status = 0;
    ::waitpid(keeper, &status, 0);
    killedWhileRunning += WIFSIGNALED(status) ? 1 : 0;
    // Read straight after the kill, before the next round's keeper can tidy anything up.
    EXPECT_TRUE(ScoreFileComplete(ReadFile(kTables))) << "round " << round;
    ExpectEveryFileReadsWhole("round " + std::to_string(round));
  }
  // If every keeper had finished before its signal, the rounds would have shown nothing about
  // interrupted writes.
  EXPECT_GT(killedWhileRunning, 0);
  ExpectTheFolderStaysTheKeepers("keepers killed mid-write");
}

} // namespace
} // namespace falbrik
