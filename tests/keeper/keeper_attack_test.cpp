// The installed score keeper (installed_keeper.h) attacked by the account
// that runs it, an account in no group, as it deals and as it proves:
// through the limits, descriptors, signals and timing it controls, the
// locks it can take, and what an administrator's removal of the tables
// hands it. After each attack no file
// in the keeper's folder is the attacker's, only the keeper's own names are
// there, and another account's result still enters.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "keeper/honest_record.h"
#include "keeper/installed_keeper.h"
#include "storage/keeper_request.h"

namespace falbrik {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class KeeperAttacks : public InstalledKeeper {};

const char* Named(Interference interference) {
  switch (interference) {
  case Interference::None: return "a plain run";
  case Interference::KillAtFirstFileMade: return "a kill at the first file made";
  case Interference::KillAtFirstFileChange: return "a kill at the first change of a file";
  case Interference::StopWhileItReads: return "SIGSTOP to its own keeper";
  case Interference::KillWhileItReads: return "SIGKILL to its own keeper";
  }
  return "?";
}

// What a row attacks: a deal, or the proof of a game dealt just before.
enum class Request { Deal, Prove };

TEST_F(KeeperAttacks, NoLimitOrSignalOfTheCallersHarmsTheTables) {
  struct Row {
    std::string name;
    KeeperRun run;
    int status;              // what the keeper must end with; kRefused: anything but 0
    std::string answerStart; // the start of its answer; for a plain "ok", that of the request's answer
  };
  // Few descriptors may stop the program before the keeper's first step
  // (the dynamic loader cannot open its libraries and ends it, saying so on
  // standard error only); either way nothing is done.
  constexpr int kRefused = -2;
  std::vector<std::pair<Request, Row>> rows;
  for (const Request request : {Request::Deal, Request::Prove}) {
    const std::string named = request == Request::Deal ? "deal, " : "prove, ";
    const auto add = [&](std::string name, KeeperRun run, int status, std::string answerStart) {
      rows.push_back({request, {named + name, std::move(run), status, std::move(answerStart)}});
    };
    // Too few descriptors: refused before anything is touched, however the
    // caller times its kill.
    for (rlim_t descriptors = 4; descriptors <= 12; ++descriptors)
      for (const Interference interference :
           {Interference::None, Interference::KillAtFirstFileMade, Interference::KillAtFirstFileChange})
        add("descriptors " + std::to_string(descriptors) + ", " + Named(interference),
            {.descriptors = descriptors, .interference = interference}, kRefused, "");
    // Room enough: the caller's signals are refused and the request is served.
    for (const Interference interference : {Interference::KillAtFirstFileMade, Interference::KillAtFirstFileChange,
                                            Interference::StopWhileItReads, Interference::KillWhileItReads})
      add(Named(interference), {.interference = interference}, 0, "ok");
    add("a CPU-time limit of one second", {.cpuSeconds = 1}, 1,
        "error: a limit of CPU time too small for the score keeper's work is set");
    add("a file-size limit of 4 kB", {.fileSize = 4096}, 1,
        "error: a limit of file size too small for the score keeper's work is set");
    add("descriptors it inherits", {.inheritedDescriptors = 6}, 0, "ok");
  }
  rows.push_back(
      {Request::Prove, {"a C1 control character in the name", {}, 2, "error: a control character in the request"}});

  for (auto& [request, row] : rows) {
    if (request == Request::Deal) {
      row.run.input = "deal\n";
      if (row.answerStart == "ok") row.answerStart = "ok seed ";
    } else {
      row.run.input = HonestProof(kPlayer, row.status == 2 ? "ATT\xc2\x81"
                                                             "CKER"
                                                           : "ATTACKER");
    }
    const KeeperOutcome outcome = RunKeeper(kPlayer, row.run);
    if (row.status == kRefused) {
      EXPECT_NE(outcome.status, 0) << row.name << ": " << outcome.answer;
      EXPECT_TRUE(outcome.answer.empty() || outcome.answer.starts_with("error: "))
          << row.name << ": " << outcome.answer;
    } else {
      EXPECT_EQ(outcome.status, row.status) << row.name << ": " << outcome.answer;
      EXPECT_EQ(outcome.answer.rfind(row.answerStart, 0), 0u) << row.name << ": " << outcome.answer;
    }
    // The caller may try its signals; none may reach a keeper that runs as
    // its own account.
    EXPECT_NE(outcome.interfered, -1) << row.name << ": a signal of the caller's reached the keeper";
    if (row.run.interference == Interference::StopWhileItReads ||
        row.run.interference == Interference::KillWhileItReads) {
      EXPECT_EQ(outcome.interfered, EPERM) << row.name;
    }
    ExpectTheFolderStaysTheKeepers(row.name);
  }
}

// Every lock a player can take on what it can open in the folder; the
// keeper's own lock, seeds and names' owners it cannot open at all.
TEST_F(KeeperAttacks, NoLockAPlayerCanTakeHoldsBackAnotherAccountsResult) {
  ASSERT_EQ(RunKeeper(kPlayer, {.input = HonestProof(kPlayer, "FIRST")}).status, 0);
  const std::string record = kRecords + "/score-4649525354.frec";
  const struct {
    const char* name;
    std::string path;
    bool ofd; // an OFD read lock; else flock -s
  } rows[] = {
      {"flock -s on the tables", kTables, false},          {"an OFD read lock on the tables", kTables, true},
      {"flock -s on the folder", kFolder, false},          {"flock -s on a kept record", record, false},
      {"an OFD read lock on a kept record", record, true}, {"flock -s on the records' folder", kRecords, false},
  };
  for (const auto& row : rows) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
      if (!BecomeAccount(kPlayer, 022, ExtraGroups::None)) ::_exit(126);
      // These are the keeper's alone: not even for reading.
      for (const std::string& own : {kLock, kDealtSeeds, kNameOwners})
        if (::open(own.c_str(), O_RDONLY) >= 0 || errno != EACCES) ::_exit(3);
      const int fd = ::open(row.path.c_str(), O_RDONLY);
      bool held = false;
      if (row.ofd) {
        struct flock range {};
        range.l_type = F_RDLCK;
        range.l_whence = SEEK_SET;
        held = ::fcntl(fd, F_OFD_SETLK, &range) == 0;
      } else {
        held = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
      }
      (void)!::write(ready[1], held ? "1" : "0", 1);
      ::pause();
      ::_exit(0);
    }
    ::close(ready[1]);
    char held = '?';
    ASSERT_EQ(::read(ready[0], &held, 1), 1) << row.name << ": the holder could not open what it should";
    ::close(ready[0]);
    EXPECT_EQ(held, '1') << row.name;
    ExpectTheFolderStaysTheKeepers(row.name);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
  }
}

// An administrator resets the tables by removing them, or the keeper's
// folder with everything in it; whichever account runs the keeper next, and
// however, the files it makes are the keeper's.
TEST_F(KeeperAttacks, TablesRemovedByRootAreMadeAgainAsTheKeepersOwnWhoeverComesFirst) {
  for (const Interference interference :
       {Interference::None, Interference::KillAtFirstFileMade, Interference::KillAtFirstFileChange}) {
    ASSERT_EQ(RunKeeper(kOtherPlayer, {.input = HonestProof(kOtherPlayer, "BEFORE")}).status, 0);
    for (const std::string& path : FolderNames()) fs::remove_all(kFolder + "/" + path);
    for (const std::string& input : {std::string("deal\n"), ProveInput("ATTACKER", HonestRecord({1}))})
      RunKeeper(kPlayer, {.input = input, .descriptors = 12, .interference = interference});
    EXPECT_EQ(FolderNames(), std::vector<std::string>{}) << Named(interference);
    const KeeperOutcome deal = RunKeeper(kPlayer, {.input = "deal\n", .interference = interference});
    EXPECT_EQ(deal.status, 0) << Named(interference) << ": " << deal.answer;
    KeeperAnswer dealt;
    std::string why;
    ASSERT_TRUE(ParseKeeperAnswer(deal.answer, dealt, why) && dealt.seed) << deal.answer;
    const KeeperOutcome first = RunKeeper(
        kPlayer, {.input = ProveInput("ATTACKER", HonestRecord({*dealt.seed})), .interference = interference});
    EXPECT_EQ(first.status, 0) << Named(interference) << ": " << first.answer;
    ExpectTheFolderStaysTheKeepers(std::string("the tables removed, then ") + Named(interference));
  }
}

// Whatever else lies in the folder, whoever put it there (root, an older
// installation whose players could write it, a keeper cut short), goes at
// the next result; a link goes without its target being touched.
TEST_F(KeeperAttacks, WhatOthersLeftInTheFolderIsSweptWhoeverMadeIt) {
  const std::string target = "/var/games/bin/target";
  WriteFile(target, "not the keeper's");
  ASSERT_EQ(::chown(target.c_str(), kPlayer.uid, kPlayer.gid), 0);
  WriteFile(kFolder + "/P.fini", "[keys]\r\n");
  ASSERT_EQ(::chown((kFolder + "/P.fini").c_str(), kPlayer.uid, kPlayer.gid), 0);
  fs::create_symlink(target, kFolder + "/Falbrik.txt.recovered");
  // A folder the keeper's account made, with a link out of the folder in it.
  fs::create_directories(kFolder + "/junk/deeper");
  WriteFile(kFolder + "/junk/deeper/file", "x");
  fs::create_symlink("/var/games/bin", kFolder + "/junk/outside");
  for (const std::string path : {"/junk", "/junk/deeper", "/junk/deeper/file", "/junk/outside"})
    ASSERT_EQ(::lchown((kFolder + path).c_str(), kKeeperAccount.uid, kKeeperAccount.gid), 0);
  WriteFile(kFolder + "/Falbrik.txt.tmp99999.0", "half");
  ASSERT_EQ(::mkfifo((kFolder + "/pipe").c_str(), 0666), 0);
  // At the keeper's other names: the player's own seeds, a link for the
  // names' owners, and in the keeper's records' folder a player's file under
  // a record's name, a link under another and a stray file.
  WriteFile(kDealtSeeds, std::to_string(kPlayer.uid) + " 1 0\n");
  ASSERT_EQ(::chown(kDealtSeeds.c_str(), kPlayer.uid, kPlayer.gid), 0);
  fs::create_symlink(target, kNameOwners);
  fs::create_directories(kRecords);
  WriteFile(kRecords + "/score-414e4e.frec", "forged");
  ASSERT_EQ(::chown((kRecords + "/score-414e4e.frec").c_str(), kPlayer.uid, kPlayer.gid), 0);
  fs::create_symlink(target, kRecords + "/lines-414e4e.frec");
  WriteFile(kRecords + "/notes.txt", "x");
  for (const std::string& path : {kRecords, kRecords + "/notes.txt", kRecords + "/lines-414e4e.frec"})
    ASSERT_EQ(::lchown(path.c_str(), kKeeperAccount.uid, kKeeperAccount.gid), 0);

  const KeeperOutcome next = RunKeeper(kPlayer, {.input = HonestProof(kPlayer, "NEXT")});
  EXPECT_EQ(next.status, 0) << next.answer;
  ExpectTheFolderStaysTheKeepers("leftovers of others");
  EXPECT_EQ(ReadFile(target), "not the keeper's");
  EXPECT_TRUE(fs::exists("/var/games/bin/falbrik-scores"));
}

// The keeper works only in a folder that is its own: one the player owns,
// one its group or anyone may write, or a link to one elsewhere is refused,
// and nothing is made there.
TEST_F(KeeperAttacks, AFolderThatIsNotTheKeepersOwnIsRefusedAndLeftAlone) {
  const std::string elsewhere = "/var/games/elsewhere";
  const struct {
    const char* name;
    Account owner;
    mode_t mode;
    bool link;
  } rows[] = {
      {"a folder of the player's", kPlayer, 0755, false},
      {"a folder its group may write", kKeeperAccount, 0775, false},
      {"a folder anyone may write", kKeeperAccount, 0757, false},
      {"a link to the keeper's own folder elsewhere", kKeeperAccount, 0755, true},
  };
  for (const auto& row : rows) {
    fs::remove_all(kFolder);
    fs::remove_all(elsewhere);
    const std::string folder = row.link ? elsewhere : kFolder;
    fs::create_directories(folder);
    if (row.link) fs::create_symlink(elsewhere, kFolder);
    ASSERT_EQ(::chown(folder.c_str(), row.owner.uid, row.owner.gid), 0);
    ASSERT_EQ(::chmod(folder.c_str(), row.mode), 0);
    for (const std::string& input : {std::string("deal\n"), ProveInput("ANN", HonestRecord({1}))}) {
      const KeeperOutcome outcome = RunKeeper(kPlayer, {.input = input});
      EXPECT_EQ(outcome.status, 1) << row.name;
      EXPECT_EQ(outcome.answer.rfind("error: /var/games/falbrik: ", 0), 0u) << row.name << ": " << outcome.answer;
    }
    EXPECT_TRUE(fs::is_empty(folder)) << row.name;
  }
  fs::remove(kFolder);
  fs::remove_all(elsewhere);
}

} // namespace
} // namespace falbrik
