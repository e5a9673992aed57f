// The keeper's folder on a scratch folder of the account running the tests:
// what it trusts at each name, how it writes, locks and sweeps.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "keeper/keeper_folder.h"
#include "storage/temporary_name.h"
#include "support/scratch_folder.h"

namespace falbrik {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Runs KeeperFolder inside the test process on a throwaway directory that belongs to the account
// running the tests. Tests plant files, links or modes, call the keeper, then check both its
// result and what is left on disk. Reading comes before writing throughout, because a write is
// judged against what the read found at the tables' name. Locking and sweeping are tried apart
// from the tables' reads and writes. The constant is a wait of zero, for locks that must be
// granted or refused at once.
constexpr auto kNoPatience = std::chrono::milliseconds(0);

// A scratch folder as the keeper's: its own, written by it alone.
struct OwnFolder {
  OwnFolder() { ::chmod(scratch.path().c_str(), 0755); }
  std::string File(std::string_view name) const { return scratch.File(name); }
  const std::string& path() const { return scratch.path(); }
  TempFolder scratch;
};

TEST(KeeperFolder, OpensOnlyAFolderOfItsOwnThatNobodyElseMayWrite) {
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
    // The link lies beside the folder, not in it, so it is removed by itself below; that deletes
    // the link and not its target, and does nothing in rows that made none.
    const std::string link = folder.path() + ".link";
    if (row.throughLink) fs::create_symlink(folder.path(), link);
    KeeperFolder opened;
    EXPECT_EQ(KeeperFolder::Open(row.throughLink ? link : folder.path(), opened).ok(), row.opens) << row.name;
    fs::remove(link);
  }
}

TEST(KeeperFolder, ReadsOnlyItsOwnRegularFileWithOneLinkThatNobodyElseMayWrite) {
  const std::string tables = "tables as they stand";
  const struct {
    const char* name;
    // Plain function pointers take only lambdas without captures, so the rows spell the tables'
    // text out again instead of using the local string; the two must stay equal for the second row
    // to pass.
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
         // A hard link looks like any regular file of the same owner and mode; only its link count
         // of 2 gives it away.
         WriteFile(f.File("elsewhere"), "forged");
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
    // Starts non-empty so that the row without tables proves a successful read clears the string
    // instead of leaving it untouched.
    std::string bytes = "stale";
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
  // Under the mask of 077 a newly created file loses all group and other bits, so the mode check
  // below fails if the keeper relies on the mode given at creation.
  KeeperFolder keeper;
  ASSERT_TRUE(KeeperFolder::Open(folder.path(), keeper));
  std::string bytes;
  ASSERT_TRUE(keeper.ReadTables(bytes));
  ASSERT_TRUE(keeper.WriteTables("first"));
  ASSERT_TRUE(keeper.WriteTables("second")); // after its own write, the name holds what it wrote
  ::umask(022);
  EXPECT_EQ(ReadFile(folder.File("Falbrik.txt")), "second");
  struct stat info {};
  ASSERT_EQ(::stat(folder.File("Falbrik.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, kKeeperTablesMode);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(KeeperFolder, AFileRenamedOverTheTablesMeanwhileIsNotReplacedAndTheWriteFails) {
  // If tables were read, the name must still hold that same file at the write; if none were there,
  // the name must still be free. Both cases end in the same refusal.
  for (const bool hadTables : {true, false}) {
    OwnFolder folder;
    if (hadTables) WriteFile(folder.File("Falbrik.txt"), "read");
    KeeperFolder keeper;
    ASSERT_TRUE(KeeperFolder::Open(folder.path(), keeper));
    std::string bytes;
    ASSERT_TRUE(keeper.ReadTables(bytes));
    WriteFile(folder.File("other"), "put there meanwhile");
    // The rename puts a different file under the name without touching the one that was read, so
    // the change shows only when the name is looked up again.
    fs::rename(folder.File("other"), folder.File("Falbrik.txt"));
    EXPECT_FALSE(keeper.WriteTables("new")) << hadTables;
    EXPECT_EQ(ReadFile(folder.File("Falbrik.txt")), "put there meanwhile") << hadTables;
    // The planted file has moved onto the tables' name, so a count of 2 would mean the refused
    // write left its temporary behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << hadTables;
  }
}

// The counter in a temporary's name is the process's own and unknown here:
// a first write, watched, tells it; what lies at the next names stays as it
// is.
TEST(KeeperFolder, FilesAtTheWritersNextTemporaryNamesAreLeftAlone) {
  OwnFolder folder;
  // Non-blocking, so that without any event the read below fails at once instead of hanging the
  // test. The watch must be added before the first write, since inotify reports only what happens
  // afterwards.
  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, folder.path().c_str(), IN_CREATE), 0);
  KeeperFolder keeper;
  std::string bytes;
  ASSERT_TRUE(KeeperFolder::Open(folder.path(), keeper));
  ASSERT_TRUE(keeper.ReadTables(bytes));
  ASSERT_TRUE(keeper.WriteTables("first"));
  alignas(inotify_event) char events[4096];
  const ssize_t got = ::read(watch, events, sizeof events);
  ::close(watch);
  std::string temporary;
  for (ssize_t at = 0; at < got;) {
    const auto* event = reinterpret_cast<const inotify_event*>(events + at);
    if (event->len > 0 && std::string_view(event->name).starts_with("Falbrik.txt.tmp")) temporary = event->name;
    // Records vary in length: a fixed header is followed by len bytes of padded name, so both
    // together make the step to the next one.
    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
  }
  ASSERT_FALSE(temporary.empty());
  // The digits after the last dot are the counter: a name ending in .tmp4242.0 gives 0, and the
  // loop then occupies 1, 2 and 3.
  const unsigned counter = static_cast<unsigned>(std::stoul(temporary.substr(temporary.rfind('.') + 1)));
  for (unsigned next = counter + 1; next <= counter + 3; ++next)
    WriteFile(folder.File(TemporaryName("Falbrik.txt", ::getpid(), next)), "someone's");
  // The write must succeed although those names are taken; opening one of them for writing would
  // destroy its content, which the last loop would show.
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
  KeeperFolder first, second;
  ASSERT_TRUE(KeeperFolder::Open(folder.path(), first));
  ASSERT_TRUE(KeeperFolder::Open(folder.path(), second));
  // Both keepers live in one process, so the refusal below needs a lock tied to the opened file; a
  // record lock owned by the process would let the second one in.
  ASSERT_TRUE(first.Lock(kNoPatience));
  struct stat info {};
  ASSERT_EQ(::stat(folder.File("Falbrik.txt.lock").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, kKeeperLockMode);
  const auto started = std::chrono::steady_clock::now();
  const FileResult busy = second.Lock(std::chrono::milliseconds(50));
  EXPECT_FALSE(busy);
  EXPECT_NE(busy.reason().find("in use"), std::string::npos) << busy.reason();
  // The second keeper must use up its whole 50 ms before giving up. Only a lower bound is checked,
  // since a busy machine may take longer.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(50));
  // Assigning an empty keeper over the first drops its lock, which is what lets the second succeed
  // without waiting.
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
  // Holds what the two links below point at, one at the file and one at the folder; a sweep that
  // followed them could delete the target.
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
  fs::create_symlink(outside.path(), folder.File("nest/out"));
  // A pipe with nobody at the other end can block a plain open, so a sweep that opened entries to
  // inspect them could hang here.
  ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0644), 0);
  KeeperFolder keeper;
  ASSERT_TRUE(KeeperFolder::Open(folder.path(), keeper));
  keeper.Sweep();
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Falbrik.txt", "Falbrik.txt.lock"}));
  EXPECT_EQ(ReadFile(folder.File("Falbrik.txt")), "tables");
  EXPECT_EQ(ReadFile(outside.File("target")), "outside");
}

} // namespace
} // namespace falbrik
