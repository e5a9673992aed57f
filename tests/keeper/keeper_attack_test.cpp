// The installed score keeper (installed_keeper.h) attacked by the account
// that runs it, an account in no group: through the limits, descriptors,
// signals and timing it controls, the locks it can take, and what an
// administrator's removal of the tables hands it. After each attack no file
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

#include "keeper/installed_keeper.h"

namespace falbrik {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class KeeperAttacks : public InstalledKeeper {};

const char* Named(Interference interference) {
  switch (interference) {
  case Interference::None: return "a plain run";
  case Interference::KillAtFirstFileMade: return "a kill at the first file made";
  case Interference::KillAtFirstTableChange: return "a kill at the tables' first change";
  case Interference::StopWhileItReads: return "SIGSTOP to its own keeper";
  case Interference::KillWhileItReads: return "SIGKILL to its own keeper";
  }
  return "?";
}

TEST_F(KeeperAttacks, NoLimitOrSignalOfTheCallersHarmsTheTables) {
  const std::string entry = "enter\tATTACKER\t1000\t10\n";
  struct Row {
    std::string name;
    KeeperRun run;
    int status;              // what the keeper must end with; kRefused: anything but 0
    std::string answerStart; // the start of its answer
  };
  // Few descriptors may stop the program before the keeper's first step
  // (the dynamic loader cannot open its libraries and ends it, saying so on
  // standard error only); either way nothing is done.
  constexpr int kRefused = -2;
  std::vector<Row> rows;
  // Too few descriptors: refused before anything is touched, however the
  // caller times its kill.
  for (rlim_t descriptors = 4; descriptors <= 12; ++descriptors)
    for (const Interference interference :
         {Interference::None, Interference::KillAtFirstFileMade, Interference::KillAtFirstTableChange})
      rows.push_back({"descriptors " + std::to_string(descriptors) + ", " + Named(interference),
                      {.input = entry, .descriptors = descriptors, .interference = interference},
                      kRefused,
                      ""});
  // Room enough: the caller's signals are refused and the result enters.
  for (const Interference interference : {Interference::KillAtFirstFileMade, Interference::KillAtFirstTableChange,
                                          Interference::StopWhileItReads, Interference::KillWhileItReads})
    rows.push_back({Named(interference), {.input = entry, .interference = interference}, 0, "ok"});
  rows.push_back({"a CPU-time limit of one second",
                  {.input = entry, .cpuSeconds = 1},
                  1,
                  "error: a limit of CPU time too small for the score keeper's work is set"});
  rows.push_back({"a file-size limit of 4 kB",
                  {.input = entry, .fileSize = 4096},
                  1,
                  "error: a limit of file size too small for the score keeper's work is set"});
  rows.push_back({"descriptors it inherits", {.input = entry, .inheritedDescriptors = 6}, 0, "ok"});
  rows.push_back({"a C1 control character in the name",
                  {.input = "enter\tATT\xc2\x81"
                            "CKER\t5\t1\n"},
                  2,
                  "error: a control character in the request"});

  for (const Row& row : rows) {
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
// keeper's own lock it cannot open at all.
TEST_F(KeeperAttacks, NoLockAPlayerCanTakeHoldsBackAnotherAccountsResult) {
  ASSERT_EQ(RunKeeper(kPlayer, {.input = "enter\tFIRST\t1\t1\n"}).status, 0);
  enum class Hold { SharedFlockOnTables, OfdReadLockOnTables, SharedFlockOnFolder };
  const struct {
    const char* name;
    Hold hold;
  } rows[] = {
      {"flock -s on the tables", Hold::SharedFlockOnTables},
      {"an OFD read lock on the tables", Hold::OfdReadLockOnTables},
      {"flock -s on the folder", Hold::SharedFlockOnFolder},
  };
  for (const auto& row : rows) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
      if (!BecomeAccount(kPlayer, 022, ExtraGroups::None)) ::_exit(126);
      // The lock file is the keeper's alone: not even for reading.
      if (::open(kLock.c_str(), O_RDONLY) >= 0 || errno != EACCES) ::_exit(3);
      const int fd = ::open(row.hold == Hold::SharedFlockOnFolder ? kFolder.c_str() : kTables.c_str(), O_RDONLY);
      bool held = false;
      if (row.hold == Hold::OfdReadLockOnTables) {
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

// An administrator resets the tables by removing them; whichever account
// runs the keeper next, and however, the files it makes are the keeper's.
TEST_F(KeeperAttacks, TablesRemovedByRootAreMadeAgainAsTheKeepersOwnWhoeverComesFirst) {
  for (const Interference interference :
       {Interference::None, Interference::KillAtFirstFileMade, Interference::KillAtFirstTableChange}) {
    ASSERT_EQ(RunKeeper(kOtherPlayer, {.input = "enter\tBEFORE\t5\t5\n"}).status, 0);
    fs::remove(kTables);
    fs::remove(kLock);
    RunKeeper(kPlayer, {.input = "enter\tATTACKER\t1\t1\n", .descriptors = 12, .interference = interference});
    EXPECT_EQ(FolderNames(), std::vector<std::string>{}) << Named(interference);
    const KeeperOutcome first = RunKeeper(kPlayer, {.input = "enter\tATTACKER\t1\t1\n", .interference = interference});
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

  const KeeperOutcome next = RunKeeper(kPlayer, {.input = "enter\tNEXT\t5\t1\n"});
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
    const KeeperOutcome outcome = RunKeeper(kPlayer, {.input = "enter\tANN\t5\t1\n"});
    EXPECT_EQ(outcome.status, 1) << row.name;
    EXPECT_EQ(outcome.answer.rfind("error: /var/games/falbrik: ", 0), 0u) << row.name << ": " << outcome.answer;
    EXPECT_TRUE(fs::is_empty(folder)) << row.name;
  }
  fs::remove(kFolder);
  fs::remove_all(elsewhere);
}

} // namespace
} // namespace falbrik
