#pragma once
// The score keeper as the package installs it, inside a private mount
// namespace: /var/games is a scratch file system, the keeper lies in
// /var/games/bin set-user-id and set-group-id to its own account (mode
// 6755), and /var/games/falbrik belongs to that account (0755). The
// accounts that run it are in no group but their own. Needs root.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/game_record.h"
#include "storage/table_entry.h"
#include "support/accounts.h"
#include "support/scratch_folder.h"

namespace falbrik::testing {

inline constexpr Account kKeeperAccount{61050, 61050}; // "falbrik-scores" in the namespace's account database
inline constexpr Account kPlayer{61051, 61051};
inline constexpr Account kAdministrator{61052, 61052}; // "falbrikops" there
inline constexpr Account kOtherPlayer{61053, 61053};
inline const std::string kFolder = "/var/games/falbrik";
inline const std::string kTables = kFolder + "/Falbrik.txt";
inline const std::string kLock = kFolder + "/Falbrik.txt.lock";
inline const std::string kDealtSeeds = kFolder + "/dealt-seeds";
inline const std::string kNameOwners = kFolder + "/name-owners";
inline const std::string kRecords = kFolder + "/records";
inline const std::string kKeeper = "/var/games/bin/falbrik-scores";

// What a player can do to its own keeper while it runs.
enum class Interference {
  None,
  KillAtFirstFileMade,   // SIGKILL when the first entry appears in the folder
  KillAtFirstFileChange, // SIGKILL at the first change at the name of the tables, the seeds or the names' owners
  StopWhileItReads,      // SIGSTOP once it runs as its own account, before it has the request
  KillWhileItReads,      // SIGKILL at that moment
};

// How the player starts its keeper.
struct KeeperRun {
  std::string input = {};                  // on standard input
  std::vector<std::string> arguments = {}; // after the program's name
  std::optional<rlim_t> descriptors = {};  // RLIMIT_NOFILE, soft and hard
  std::optional<rlim_t> cpuSeconds = {};   // RLIMIT_CPU
  std::optional<rlim_t> fileSize = {};     // RLIMIT_FSIZE, in bytes
  int inheritedDescriptors = 0;            // open descriptors, without close-on-exec, that it inherits
  Interference interference = Interference::None;
};

struct KeeperOutcome {
  int status = -1;    // exit status; -1 when it did not exit
  std::string answer; // standard output
  int interfered = 0; // 0: no signal tried; -1: it was delivered; else the errno that refused it
};

// Runs the installed keeper as `account` (in no extra group), as `run`
// says. Needs the namespace (InstalledKeeper).
KeeperOutcome RunKeeper(const Account& account, const KeeperRun& run);

// The seed the installed keeper deals `account`; 0, and the test failed,
// when it deals none.
std::uint64_t DealAs(const Account& account);

// The input that proves `record` under `name`.
std::string ProveInput(const std::string& name, const GameRecord& record);

// The input that proves an honest game (HonestRecord) under `name`, from a
// seed the keeper dealt `account` just now.
std::string HonestProof(const Account& account, const std::string& name);

// The names in the keeper's folder, sorted.
std::vector<std::string> FolderNames();

// The tables as the results screen reads them, and their names column for
// scores.
ScoreTables Tables();
std::vector<std::string> ScoreNames();

class InstalledKeeper : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  void SetUp() override;

  // After an attack: nothing in the folder belongs to anyone but the
  // keeper's account, only the keeper's own names are there (in the
  // records' folder only kept records), each with the keeper's mode, and
  // another account's game is still proven and entered.
  void ExpectTheFolderStaysTheKeepers(const std::string& after);

private:
  static inline std::optional<TempFolder> accounts_;
  static inline bool ready_ = false;
  int othersEntered_ = 0;
};

} // namespace falbrik::testing
