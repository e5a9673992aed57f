// The keeper's folder on a scratch folder of the account running the tests:
// what it trusts at each name, how it writes, locks and sweeps.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "keeper/dealt_seeds.h"
#include "keeper/keeper_folder.h"
#include "keeper/kept_records.h"
#include "keeper/name_owners.h"
#include "storage/temporary_name.h"
#include "support/scratch_folder.h"

namespace falbrik {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Puts links, pipes, odd modes, extra names and other accounts' files where the keeper keeps its
// own, calls KeeperFolder on them, and then looks at the disk itself as well as at the answers.
// Each test works in scratch folders of its own and starts with KeeperFolder::Open. Wherever the
// tables are written, ReadTables comes first, because a write is checked against what the read
// found. Locking is tried with two keepers in one process, and reading without the lock with a
// second thread. The rows that need a file of another account run only as root; without it those
// tests end as skipped, after their other rows have run.
constexpr auto kNoPatience = std::chrono::milliseconds(0);

// A scratch folder as the keeper's: its own, written by it alone.
struct OwnFolder {
  // Sets the mode outright, whatever the umask left, since Open refuses a folder that its group or
  // others may write.
  OwnFolder() { ::chmod(scratch.path().c_str(), 0755); }
  std::string File(std::string_view name) const { return scratch.File(name); }
  const std::string& path() const { return scratch.path(); }
  TempFolder scratch;
};

TEST(KeeperFolder, OpensOnlyAFolderOfItsOwnThatNobodyElseMayWrite) {
  // Each refused row differs from the accepted one in a single point: 0775 adds only the group's
  // write bit to 0755, 0757 only the others', and the last row keeps the mode but comes through a
  // link.
  const struct {
    const char* name;
    mode_t mode;
    bool throughLink;
    bool opens;
  } rows[] = {
      {"its own folder", 0755, false, true},
      {"writable by its group", 0775, false, false},
      {"writable by anyone", 0757, false, false},
      {"its own folder through a link", 0755, true, false},
  };
  for (const auto& row : rows) {
    OwnFolder folder;
    ::chmod(folder.path().c_str(), row.mode);
    // The link lies beside the scratch folder, not in it, so it has to be removed by itself.
    const std::string link = folder.path() + ".link";
    if (row.throughLink) fs::create_symlink(folder.path(), link);
    KeeperFolder opened;
    EXPECT_EQ(KeeperFolder::Open(row.throughLink ? link : folder.path(), opened).ok(), row.opens) << row.name;
    // Removes the link and not the folder it leads to; in rows that made no link it finds nothing
    // and does no harm.
    fs::remove(link);
  }
}

TEST(KeeperFolder, ReadsOnlyItsOwnRegularFileWithOneLinkThatNobodyElseMayWrite) {
  const std::string tables = "tables as they stand";
  const struct {
    const char* name;
    void (*place)(const OwnFolder&);
    bool reads;
  } rows[] = {
      {"no tables yet", [](const OwnFolder&) {}, true},
      {"its own file", [](const OwnFolder& f) { WriteFile(f.File("Falbrik.txt"), "tables as they stand"); }, true},
      {"a link to tables elsewhere",
       [](const OwnFolder& f) {
         WriteFile(f.File("elsewhere"), "forged");
         fs::create_symlink(f.File("elsewhere"), f.File("Falbrik.txt"));
       },
       false},
      {"a second name of another file",
       [](const OwnFolder& f) {
         WriteFile(f.File("elsewhere"), "forged");
         // A hard link is a regular file with the right owner and mode; only its link count of 2
         // tells it from the keeper's own file.
         fs::create_hard_link(f.File("elsewhere"), f.File("Falbrik.txt"));
       },
       false},
      {"a file its group may write",
       [](const OwnFolder& f) {
         WriteFile(f.File("Falbrik.txt"), "forged");
         ::chmod(f.File("Falbrik.txt").c_str(), 0664);
       },
       false},
      {"a folder", [](const OwnFolder& f) { fs::create_directory(f.File("Falbrik.txt")); }, false},
      {"a pipe", [](const OwnFolder& f) { ::mkfifo(f.File("Falbrik.txt").c_str(), 0644); }, false},
  };
  for (const auto& row : rows) {
    OwnFolder folder;
    row.place(folder);
    KeeperFolder keeper;
    ASSERT_TRUE(KeeperFolder::Open(folder.path(), keeper)) << row.name;
    // Not empty beforehand, so the row without tables shows that a successful read of a missing
    // file clears the string instead of leaving old bytes in it.
    std::string bytes = "stale";
    // In the pipe's row this call must also come back: a plain blocking open of a FIFO for reading
    // waits until somebody opens it for writing, and nobody does here.
    const FileResult read = keeper.ReadTables(bytes);
    EXPECT_EQ(read.ok(), row.reads) << row.name << ": " << read.reason();
    if (read) {
      EXPECT_EQ(bytes, fs::exists(folder.File("Falbrik.txt")) ? tables : "") << row.name;
    } else {
      EXPECT_NE(read.reason().find("Falbrik.txt"), std::string::npos) << row.name;
      // Refused tables are never replaced either.
      EXPECT_FALSE(keeper.WriteTables("new").ok()) << row.name;
    }
  }
}

TEST(KeeperFolder, ReplacesTheTablesWholeWithTheKeepersModeAndLeavesNothingBeside) {
  OwnFolder folder;
  ::umask(077);
  KeeperFolder keeper;
  ASSERT_TRUE(KeeperFolder::Open(folder.path(), keeper));
  std::string bytes;
  // Finds no tables, and that is a good read too: the first write then expects the name to be
  // free.
  ASSERT_TRUE(keeper.ReadTables(bytes));
  ASSERT_TRUE(keeper.WriteTables("first"));
  ASSERT_TRUE(keeper.WriteTables("second")); // after its own write, the name holds what it wrote
  ::umask(022);
  EXPECT_EQ(ReadFile(folder.File("Falbrik.txt")), "second");
  struct stat info {};
  ASSERT_EQ(::stat(folder.File("Falbrik.txt").c_str(), &info), 0);
  // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits. A mode
  // given only at creation would have been cut by the umask of 077, 0644 to 0600 for example, so
  // the keeper has to set it apart from that.
  EXPECT_EQ(info.st_mode & 07777, kKeeperTablesMode);
  // The iterator leaves out the dot entries, so a count of 1 means the tables alone, with no
  // temporary left over from either write.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(KeeperFolder, AFileRenamedOverTheTablesMeanwhileIsNotReplacedAndTheWriteFails) {
  // Without tables, what the read found is a free name, and a file that turns up there later must
  // stop the write just as an exchanged one does.
  for (const bool hadTables : {true, false}) {
    OwnFolder folder;
    if (hadTables) WriteFile(folder.File("Falbrik.txt"), "read");
    KeeperFolder keeper;
    ASSERT_TRUE(KeeperFolder::Open(folder.path(), keeper));
    std::string bytes;
    ASSERT_TRUE(keeper.ReadTables(bytes));
    WriteFile(folder.File("other"), "put there meanwhile");
    // The rename puts a different file under the name in one step, whereas writing into the old
    // one would have kept the same inode.
    fs::rename(folder.File("other"), folder.File("Falbrik.txt"));
    EXPECT_FALSE(keeper.WriteTables("new")) << hadTables;
    EXPECT_EQ(ReadFile(folder.File("Falbrik.txt")), "put there meanwhile") << hadTables;
    // Only the renamed file is left: the write that failed took its own temporary away.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << hadTables;
  }
}

// A proof reads the dealt seeds before it takes the lock, while other
// keepers replace the file under theirs: each read finds one whole file,
// never the old one's name already gone (a found bug: the read was refused
// as a file with other names).
TEST(KeeperFolder, AReadWithoutTheLockFindsAWholeFileWhileAnotherKeeperReplacesIt) {
  OwnFolder folder;
  // Both versions have the same length and one repeated letter each, so a read that mixed them
  // equals neither, and the size alone never gives it away.
  const std::string older(2048, 'o');
  const std::string newer(2048, 'n');
  WriteFile(folder.File("dealt-seeds"), older);
  std::atomic<bool> done = false;
  std::thread writer([&] {
    KeeperFolder keeper;
    // One lock covers all 2000 rounds; the reader below never asks for it.
    if (KeeperFolder::Open(folder.path(), keeper) && keeper.Lock(kNoPatience))
      for (int round = 0; round < 2000; ++round) {
        static_cast<void>(keeper.Examine("dealt-seeds"));
        // Round 0 puts the newer bytes over the older, round 1 the older again, and so on. The
        // results are dropped because the test judges only what the reader sees.
        static_cast<void>(keeper.Replace("dealt-seeds", round % 2 == 0 ? newer : older, 0600));
      }
    // Set even when Open or Lock failed, or the reader's loop would have nothing to end it.
    done = true;
  });
  KeeperFolder reader;
  // EXPECT and not ASSERT: leaving the test here would destroy a thread that is still joinable,
  // which ends the whole process.
  EXPECT_TRUE(KeeperFolder::Open(folder.path(), reader));
  std::string failure;
  // The first failure ends the reading and is kept as text, to be reported once the writer has
  // been joined.
  for (int read = 0; !done && failure.empty(); ++read) {
    std::string bytes;
    if (const FileResult result = reader.Read("dealt-seeds", bytes); !result)
      failure = "read " + std::to_string(read) + ": " + result.reason();
    else if (bytes != older && bytes != newer)
      failure = "read " + std::to_string(read) + ": torn";
  }
  writer.join();
  EXPECT_EQ(failure, "");
}

// The counter in a temporary's name is the process's own and unknown here:
// a first write, watched, tells it; what lies at the next names stays as it
// is.
TEST(KeeperFolder, FilesAtTheWritersNextTemporaryNamesAreLeftAlone) {
  OwnFolder folder;
  // Non-blocking, so that reading the events returns at once with -1 if nothing was created,
  // instead of hanging the test.
  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  // The watch has to stand before the write. Events queue up in the kernel, so they can be read
  // after the temporary has been renamed away.
  ASSERT_GE(::inotify_add_watch(watch, folder.path().c_str(), IN_CREATE), 0);
  KeeperFolder keeper;
  std::string bytes;
  ASSERT_TRUE(KeeperFolder::Open(folder.path(), keeper));
  ASSERT_TRUE(keeper.ReadTables(bytes));
  ASSERT_TRUE(keeper.WriteTables("first"));
  // The buffer is read through inotify_event pointers below and needs that type's alignment.
  alignas(inotify_event) char events[4096];
  const ssize_t got = ::read(watch, events, sizeof events);
  ::close(watch);
  std::string temporary;
  // Events vary in length, the fixed header plus len bytes of padded name, so each step is
  // computed from the event itself. A failed read gives -1, the loop does not run, and the
  // assertion after it reports the missing name.
  for (ssize_t at = 0; at < got;) {
    const auto* event = reinterpret_cast<const inotify_event*>(events + at);
    if (event->len > 0 && std::string_view(event->name).starts_with("Falbrik.txt.tmp")) temporary = event->name;
    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
  }
  ASSERT_FALSE(temporary.empty());
  // The counter is what follows the last dot: from Falbrik.txt.tmp4242.0 it is 0, and the names
  // taken next are those with 1, 2 and 3.
  const unsigned counter = static_cast<unsigned>(std::stoul(temporary.substr(temporary.rfind('.') + 1)));
  for (unsigned next = counter + 1; next <= counter + 3; ++next)
    WriteFile(folder.File(TemporaryName("Falbrik.txt", ::getpid(), next)), "someone's");
  // The next three names are taken, so the write has to go on to a further one instead of failing
  // or writing over them.
  EXPECT_TRUE(keeper.WriteTables("tables"));
  EXPECT_EQ(ReadFile(folder.File("Falbrik.txt")), "tables");
  for (unsigned next = counter + 1; next <= counter + 3; ++next)
    EXPECT_EQ(ReadFile(folder.File(TemporaryName("Falbrik.txt", ::getpid(), next))), "someone's") << next;
}

TEST(KeeperFolder, TheLockIsHeldAgainstAnotherKeeperAndIsForTheKeeperAlone) {
  OwnFolder folder;
  // Left readable by an older installation: the keeper takes it back.
  WriteFile(folder.File("Falbrik.txt.lock"), "");
  ::chmod(folder.File("Falbrik.txt.lock").c_str(), 0664);
  // Two keepers in one process must shut each other out, which the classic fcntl record locks
  // would not do, as they belong to the process.
  KeeperFolder first, second;
  ASSERT_TRUE(KeeperFolder::Open(folder.path(), first));
  ASSERT_TRUE(KeeperFolder::Open(folder.path(), second));
  ASSERT_TRUE(first.Lock(kNoPatience));
  struct stat info {};
  ASSERT_EQ(::stat(folder.File("Falbrik.txt.lock").c_str(), &info), 0);
  // Lock has to set the mode on a file that already exists; the one placed above had 0664.
  EXPECT_EQ(info.st_mode & 07777, kKeeperLockMode);
  const auto started = std::chrono::steady_clock::now();
  // The second keeper must keep trying for the whole 50 ms before it answers that the folder is in
  // use, hence the check of the elapsed time.
  const FileResult busy = second.Lock(std::chrono::milliseconds(50));
  EXPECT_FALSE(busy);
  EXPECT_NE(busy.reason().find("in use"), std::string::npos) << busy.reason();
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(50));
  // Assigning an empty keeper gives up the first one's lock, so the second gets it without any
  // waiting.
  first = KeeperFolder();
  EXPECT_TRUE(second.Lock(kNoPatience));
}

TEST(KeeperFolder, ALockNameHoldingAnythingButItsOwnFileIsRefused) {
  const struct {
    const char* name;
    void (*place)(const OwnFolder&);
  } rows[] = {
      {"a link", [](const OwnFolder& f) { fs::create_symlink(f.File("elsewhere"), f.File("Falbrik.txt.lock")); }},
      {"a second name",
       [](const OwnFolder& f) {
         WriteFile(f.File("elsewhere"), "");
         fs::create_hard_link(f.File("elsewhere"), f.File("Falbrik.txt.lock"));
       }},
      {"a folder", [](const OwnFolder& f) { fs::create_directory(f.File("Falbrik.txt.lock")); }},
  };
  for (const auto& row : rows) {
    OwnFolder folder;
    row.place(folder);
    KeeperFolder keeper;
    ASSERT_TRUE(KeeperFolder::Open(folder.path(), keeper));
    EXPECT_FALSE(keeper.Lock(kNoPatience)) << row.name;
    // A dangling link's target is never made.
    EXPECT_TRUE(fs::is_symlink(folder.File("Falbrik.txt.lock")) ? !fs::exists(folder.File("elsewhere")) : true)
        << row.name;
  }
}

TEST(KeeperFolder, TheSweepKeepsTheTablesAndTheLockAndRemovesAllElseWithoutFollowingLinks) {
  TempFolder outside;
  WriteFile(outside.File("target"), "outside");
  OwnFolder folder;
  WriteFile(folder.File("Falbrik.txt"), "tables");
  WriteFile(folder.File("Falbrik.txt.lock"), "");
  WriteFile(folder.File("Falbrik.txt.tmp4242.0"), "half");
  WriteFile(folder.File("Falbrik.txt.recovered"), "old");
  fs::create_symlink(outside.File("target"), folder.File("link"));
  fs::create_directories(folder.File("nest/deeper"));
  WriteFile(folder.File("nest/deeper/file"), "x");
  // A link to a folder, deep inside one that is swept: a recursive removal that followed it would
  // delete the target file outside.
  fs::create_symlink(outside.path(), folder.File("nest/out"));
  ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0644), 0);
  KeeperFolder keeper;
  ASSERT_TRUE(KeeperFolder::Open(folder.path(), keeper));
  keeper.Sweep();
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before they are compared with
  // a list.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Falbrik.txt", "Falbrik.txt.lock"}));
  EXPECT_EQ(ReadFile(folder.File("Falbrik.txt")), "tables");
  EXPECT_EQ(ReadFile(outside.File("target")), "outside");
}

std::vector<std::string> Listed(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Asks about the name itself with lstat, so a dangling link counts as present, where fs::exists
// would follow it and say no.
bool Present(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// An account the tests may give files to (as root).
constexpr uid_t kOtherAccount = 61001;

TEST(KeeperFolder, TheSweepKeepsTheKeepersOwnFilesAndInItsRecordsOnlyItsOwnRecordsUnderWellFormedNames) {
  // Giving a file to another account takes root; without it that one file is left out and the rest
  // is still checked.
  const bool root = ::geteuid() == 0;
  TempFolder outside;
  WriteFile(outside.File("target"), "outside");
  OwnFolder folder;
  WriteFile(folder.File("dealt-seeds"), "1001 5 100\n");
  WriteFile(folder.File("name-owners"), "1001 ANN\n");
  const std::string records = folder.File("records");
  fs::create_directory(records);
  // The name holds the player's name as two lowercase hex digits a letter: A is 41 and N is 4e, so
  // ANN gives 414e4e. The same digits in capitals would be a second file for the same player, and
  // the sweep removes it.
  WriteFile(records + "/score-414e4e.frec", "ANN's game");
  WriteFile(records + "/lines-5a4544.frec", "ZED's game");
  WriteFile(records + "/score-414E4E.frec", "a second spelling");
  WriteFile(records + "/score-414e4e.frec.tmp4242.0", "half");
  WriteFile(records + "/notes", "x");
  // A well-formed name does not save a folder, and this one is not empty, so it must be removed
  // with what is in it.
  fs::create_directories(records + "/score-5a.frec/inner");
  fs::create_symlink(outside.File("target"), records + "/lines-414e4e.frec");
  ASSERT_EQ(::mkfifo((records + "/score-41.frec").c_str(), 0644), 0);
  // Removing this name only lowers the link count; the file outside keeps its other name and its
  // bytes, as the last check shows.
  fs::create_hard_link(outside.File("target"), records + "/score-43.frec");
  WriteFile(records + "/score-44.frec", "others may write it");
  ::chmod((records + "/score-44.frec").c_str(), 0666);
  if (root) {
    WriteFile(records + "/score-42.frec", "another account's");
    ASSERT_EQ(::chown((records + "/score-42.frec").c_str(), kOtherAccount, kOtherAccount), 0);
  }
  KeeperFolder keeper;
  ASSERT_TRUE(KeeperFolder::Open(folder.path(), keeper));
  keeper.Sweep();
  EXPECT_EQ(Listed(folder.path()), (std::vector<std::string>{"dealt-seeds", "name-owners", "records"}));
  EXPECT_EQ(Listed(records), (std::vector<std::string>{"lines-5a4544.frec", "score-414e4e.frec"}));
  EXPECT_EQ(ReadFile(records + "/score-414e4e.frec"), "ANN's game");
  EXPECT_EQ(ReadFile(outside.File("target")), "outside");
  if (!root) GTEST_SKIP() << "a file of another account needs root to make";
}

// What another account could have left at each of the keeper's names before
// the keeper made them, while the folder was not yet the keeper's alone: it
// is never read or followed (the keeper refuses it, saying which name), and
// the sweep removes it, after which the keeper makes its own.
TEST(KeeperFolder, WhatAnotherAccountLeftAtTheKeepersNamesIsRefusedThenSwept) {
  struct Name {
    const char* name;
    bool folder;          // the keeper makes a folder there
    const char* believed; // bytes the keeper would take in, were it fooled
    // Called twice in each row: it must fail while the plant is there and succeed after the sweep.
    std::function<FileResult(KeeperFolder&)> use;
  };
  const Name names[] = {
      {"dealt-seeds", false, "1001 5 100\n",
       [](KeeperFolder& k) {
         DealtSeeds seeds;
         return ReadDealtSeeds(k, seeds);
       }},
      {"name-owners", false, "1001 ANN\n",
       [](KeeperFolder& k) {
         NameOwners owners;
         return ReadNameOwners(k, owners);
       }},
      {"records", true, "", [](KeeperFolder& k) { return KeepRecord(k, KeptTable::Score, "ANN", "record"); }},
      {"records/score-414e4e.frec", false, "an old record",
       [](KeeperFolder& k) { return KeepRecord(k, KeptTable::Score, "ANN", "record"); }},
  };
  struct Plant {
    const char* name;
    bool needsRoot;
    bool atAFolderName; // false: a folder is what the keeper makes there
    // Puts it at `at`; `outside` holds "file" (the believed bytes) and an
    // empty "folder".
    void (*place)(const std::string& at, const TempFolder& outside, bool folder);
  };
  const Plant plants[] = {
      {"a link", false, true,
       [](const std::string& at, const TempFolder& o, bool folder) {
         // The link leads to something of the kind the keeper expects there, so following it would
         // work and show up as a missing refusal.
         fs::create_symlink(o.File(folder ? "folder" : "file"), at);
       }},
      {"a dangling link", false, true,
       [](const std::string& at, const TempFolder& o, bool) { fs::create_symlink(o.File("never"), at); }},
      {"a folder", false, false,
       [](const std::string& at, const TempFolder&, bool) {
         fs::create_directory(at);
         // With a file inside, a plain rmdir would fail, so the sweep has to empty the folder
         // first.
         WriteFile(at + "/inside", "x");
       }},
      {"a FIFO", false, true,
       [](const std::string& at, const TempFolder&, bool) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
      {"another account's", true, true,
       [](const std::string& at, const TempFolder& o, bool folder) {
         if (folder)
           fs::create_directory(at);
         else
           WriteFile(at, ReadFile(o.File("file")));
         // The bytes are those the keeper would believe, so the owner alone has to be the ground
         // for refusing.
         ASSERT_EQ(::chown(at.c_str(), kOtherAccount, kOtherAccount), 0);
       }},
      {"a file with two links", false, true,
       [](const std::string& at, const TempFolder& o, bool) { fs::create_hard_link(o.File("file"), at); }},
      {"one others may write", false, true,
       [](const std::string& at, const TempFolder& o, bool folder) {
         if (folder)
           fs::create_directory(at);
         else
           WriteFile(at, ReadFile(o.File("file")));
         ASSERT_EQ(::chmod(at.c_str(), folder ? 0777 : 0666), 0);
       }},
  };
  bool skipped = false;
  // Four names by seven plants make 28 rows, less the folder at the records name, which leaves 27;
  // without root the four of another account drop out too, leaving 23.
  for (const Name& name : names) {
    for (const Plant& plant : plants) {
      if (name.folder && !plant.atAFolderName) continue;
      if (plant.needsRoot && ::geteuid() != 0) {
        skipped = true;
        continue;
      }
      const std::string row = std::string(plant.name) + " at " + name.name;
      TempFolder outside;
      WriteFile(outside.File("file"), name.believed);
      fs::create_directory(outside.File("folder"));
      OwnFolder folder;
      const std::string at = folder.File(name.name);
      // A record's name lies one level down, so the folder above it must exist before anything can
      // be planted there.
      if (std::string_view(name.name).starts_with("records/")) fs::create_directory(folder.File("records"));
      plant.place(at, outside, name.folder);
      KeeperFolder keeper;
      ASSERT_TRUE(KeeperFolder::Open(folder.path(), keeper)) << row;

      const FileResult refused = name.use(keeper);
      EXPECT_FALSE(refused) << row;
      // The reason need only hold the last part of the path: for records/score-414e4e.frec that is
      // score-414e4e.frec.
      EXPECT_NE(refused.reason().find(fs::path(name.name).filename().string()), std::string::npos)
          << row << ": " << refused.reason();
      EXPECT_TRUE(Present(at)) << row << ": refused, not removed";
      keeper.Sweep();
      EXPECT_FALSE(Present(at)) << row;
      // With the name free again, the two reads succeed on a missing file and the two KeepRecord
      // calls write the record.
      EXPECT_TRUE(name.use(keeper)) << row << ": the keeper's own is made";

      // Checked after both uses and the sweep, so neither a write nor a removal may have gone
      // through a link to what lies outside.
      EXPECT_EQ(ReadFile(outside.File("file")), name.believed) << row;
      EXPECT_TRUE(fs::is_empty(outside.File("folder"))) << row;
      EXPECT_FALSE(Present(outside.File("never"))) << row;
    }
  }
  // Stands after the loops, so the rows that need no root have all been checked before the test is
  // reported as skipped.
  if (skipped) GTEST_SKIP() << "files of another account need root to make";
}

} // namespace
} // namespace falbrik
