// Replacing a data file keeps who may use it, follows a link to the real
// file, and leaves nothing behind; leftovers of killed writers are swept.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "storage/file_io.h"
#include "storage/replace_file.h"
#include "storage/temporary_name.h"
#include "test_files.h"

namespace falbrik {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct stat Stat(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

// Restores the umask a test changes.
struct ScopedUmask {
  explicit ScopedUmask(mode_t mask) : old(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old); }
  mode_t old;
};

struct LinkCase {
  const char* name;
  // The link as it is written, relative to the link's folder or absolute.
  bool absolute;
  bool chained; // a link to a link
};

class SymbolicLinkScoreFile : public ::testing::TestWithParam<LinkCase> {};

TEST_P(SymbolicLinkScoreFile, IsReplacedWhereItLivesAndTheLinkStays) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("disk"));
  const std::string real = folder.File("disk/tables.txt");
  WriteFile(real, "old");
  std::string linkTo = GetParam().absolute ? real : "disk/tables.txt";
  if (GetParam().chained) {
    std::filesystem::create_symlink(linkTo, folder.File("middle"));
    linkTo = "middle";
  }
  const std::string link = folder.File("Falbrik.txt");
  std::filesystem::create_symlink(linkTo, link);

  ASSERT_TRUE(ReplaceFileAtomically(link, "new", Sharing::Shared));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link).string(), linkTo);
  EXPECT_EQ(ReadFile(real), "new");
  EXPECT_EQ(Names(folder.File("disk")), std::vector<std::string>{"tables.txt"});
}

INSTANTIATE_TEST_SUITE_P(Links, SymbolicLinkScoreFile,
                         ::testing::Values(LinkCase{"Relative", false, false}, LinkCase{"Absolute", true, false},
                                           LinkCase{"Chained", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SharedFile, NewOnesTakeTheFolderGroupAndAreGroupWritableWhateverTheUmask) {
  TempFolder folder;
  // A group folder without the setgid bit: only the program gives new files
  // its group. Root may pick any group; others keep their own.
  const gid_t group = ::geteuid() == 0 ? 61000 : ::getegid();
  ASSERT_EQ(::chown(folder.path().c_str(), static_cast<uid_t>(-1), group), 0);
  ASSERT_EQ(::chmod(folder.path().c_str(), 0775), 0);
  const ScopedUmask strict(077);

  CheckedFile touched;
  ASSERT_TRUE(OpenDataFile(folder.File("touched"), Sharing::Shared, Opening::Creating, touched));
  ASSERT_TRUE(ReplaceFileAtomically(folder.File("replaced"), "x", Sharing::Shared));
  for (const char* name : {"touched", "replaced"}) {
    const struct stat info = Stat(folder.File(name));
    EXPECT_EQ(info.st_gid, group) << name;
    EXPECT_EQ(info.st_mode & 0777, 0660u) << name;
  }
  // A player's own file is the player's alone, and never lies in a folder
  // that others can write.
  EXPECT_FALSE(ReplaceFileAtomically(folder.File("own.fsav"), "x", Sharing::Private));
  EXPECT_FALSE(Exists(folder.File("own.fsav")));
  TempFolder own;
  ASSERT_TRUE(ReplaceFileAtomically(own.File("own.fsav"), "x", Sharing::Private));
  EXPECT_EQ(Stat(own.File("own.fsav")).st_mode & 0777, 0600u);
}

TEST(SharedFile, IsNeverWritableByOthersWhateverTheUmaskOrTheOldMode) {
  TempFolder folder;
  const ScopedUmask open(0);
  ASSERT_TRUE(ReplaceFileAtomically(folder.File("new"), "x", Sharing::Shared));
  WriteFile(folder.File("old"), "x");
  ASSERT_EQ(::chmod(folder.File("old").c_str(), 0666), 0);
  ASSERT_TRUE(ReplaceFileAtomically(folder.File("old"), "y", Sharing::Shared));
  for (const char* name : {"new", "old"}) EXPECT_EQ(Stat(folder.File(name)).st_mode & S_IWOTH, 0u) << name;
}

TEST(SharedFile, AReplacementKeepsTheOldFilesGroupAndMode) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  WriteFile(path, "old");
  const gid_t group = ::geteuid() == 0 ? 61000 : ::getegid();
  ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), group), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const struct stat before = Stat(path);

  ASSERT_TRUE(ReplaceFileAtomically(path, "new", Sharing::Shared));
  const struct stat after = Stat(path);
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, group);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
}

// Where the player may write the file but not rename over it, the new
// contents go into the file itself: the write is not lost.
TEST(SharedFile, AFileThatCannotBeRenamedOverIsWrittenInPlace) {
  for (const mode_t folderMode : {0555, 01777}) {
    TempFolder folder;
    const std::string path = folder.File("Falbrik.txt");
    WriteFile(path, "old contents, longer than the new");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), folderMode), 0);
    EXPECT_TRUE(testing::PassesWithoutPrivileges([&] {
      return ReplaceFileAtomically(path, "new", Sharing::Shared).ok();
    })) << std::oct
        << folderMode;
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(ReadFile(path), "new") << std::oct << folderMode;
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"Falbrik.txt"}) << std::oct << folderMode;
  }
}

TEST(SharedFile, AFailureSaysWhichFileAndWhy) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("Falbrik.txt"));
  const FileResult result = ReplaceFileAtomically(folder.File("Falbrik.txt"), "x", Sharing::Shared);
  EXPECT_FALSE(result);
  EXPECT_NE(result.reason().find("Falbrik.txt"), std::string::npos) << result.reason();
}

// A read-only mount refuses with EROFS, and the player is told so, not
// "Permission denied", which a change of permissions would cure: for the
// shared tables and for a player's own file, whether the file is there or
// not.
TEST(ReplaceFile, OnAReadOnlyMountTheCauseIsAReadOnlyFileSystem) {
  const struct {
    const char* name;
    Sharing sharing;
    bool exists;
  } cases[] = {
      {"the tables", Sharing::Shared, true},
      {"new tables", Sharing::Shared, false},
      {"a player's own file", Sharing::Private, true},
      {"a new own file", Sharing::Private, false},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string path = folder.File("ANN.fini");
    if (c.exists) WriteFile(path, "old");
    std::string why;
    const std::optional<bool> passed = testing::PassesOnReadOnlyMount(
        folder.path(),
        [&] {
          const FileResult written = ReplaceFileAtomically(path, "new", c.sharing);
          return !written && written.reason().find(": Read-only file system") != std::string::npos;
        },
        why);
    if (!passed) GTEST_SKIP() << why;
    EXPECT_TRUE(*passed) << c.name;
    EXPECT_EQ(ReadFile(path), c.exists ? "old" : "<missing>") << c.name;
  }
}

// Between the check of the file and the rename, another copy or another
// account put something else at the name: that stays as it is.
TEST(SharedFile, WhatWasPutAtTheNameAfterTheCheckStaysAndTheWriteFails) {
  const struct {
    const char* name;
    std::function<void(const TempFolder&)> meanwhile;
    std::vector<std::string> names; // what the folder holds then
  } cases[] = {
      {"another file renamed over it",
       [](const TempFolder& folder) {
         WriteFile(folder.File("theirs"), "another copy's tables");
         std::filesystem::rename(folder.File("theirs"), folder.File("Falbrik.txt"));
       },
       {"Falbrik.txt"}},
      {"a link to another file",
       [](const TempFolder& folder) {
         WriteFile(folder.File("theirs"), "another account's file");
         std::filesystem::remove(folder.File("Falbrik.txt"));
         std::filesystem::create_symlink("theirs", folder.File("Falbrik.txt"));
       },
       {"Falbrik.txt", "theirs"}},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string path = folder.File("Falbrik.txt");
    WriteFile(path, "old");
    CheckedFile file;
    ASSERT_TRUE(OpenDataFile(path, Sharing::Shared, Opening::ForWriting, file)) << c.name;
    c.meanwhile(folder);
    const bool wasLink = std::filesystem::is_symlink(path);
    const std::string before = ReadFile(path);

    EXPECT_FALSE(ReplaceContents(file, "new", Sharing::Shared)) << c.name;
    EXPECT_EQ(ReadFile(path), before) << c.name;
    EXPECT_EQ(std::filesystem::is_symlink(path), wasLink) << c.name;
    EXPECT_EQ(Names(folder.path()), c.names) << c.name;
  }
}

// The counter of the next temporary this process makes, seen from the name
// a first write gives its temporary.
unsigned NextTemporaryCounter() {
  TempFolder probe;
  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  EXPECT_GE(watch, 0);
  EXPECT_GE(::inotify_add_watch(watch, probe.path().c_str(), IN_CREATE), 0);
  EXPECT_TRUE(ReplaceFileAtomically(probe.File("probe"), "x", Sharing::Shared));
  alignas(struct inotify_event) char events[4096];
  const ssize_t got = ::read(watch, events, sizeof events);
  ::close(watch);
  EXPECT_GT(got, 0);
  if (got <= 0) return 0;
  const auto* created = reinterpret_cast<const struct inotify_event*>(events);
  const std::string name = created->name;
  EXPECT_EQ(TemporaryWriter(name), ::getpid()) << name;
  return static_cast<unsigned>(std::stoul(name.substr(name.rfind('.') + 1))) + 1;
}

// Another account in a shared folder may guess the writer's next temporary
// names and put files there first.
TEST(SharedFile, FilesAlreadyAtTheWritersNextTemporaryNamesStayUntouched) {
  TempFolder folder;
  const std::string path = folder.File("Falbrik.txt");
  WriteFile(path, "old");
  const unsigned next = NextTemporaryCounter();
  std::vector<std::string> planted;
  for (unsigned counter = next; counter < next + 4; ++counter) {
    planted.push_back(TemporaryName(path, ::getpid(), counter));
    WriteFile(planted.back(), "another account's work, longer than the tables");
  }

  ASSERT_TRUE(ReplaceFileAtomically(path, "new", Sharing::Shared));
  EXPECT_EQ(ReadFile(path), "new");
  for (const std::string& name : planted) EXPECT_EQ(ReadFile(name), "another account's work, longer than the tables");
  EXPECT_EQ(Names(folder.path()).size(), 1 + planted.size());
}

TEST(TemporaryName, CarriesTheWritersProcessId) {
  EXPECT_EQ(TemporaryWriter("Falbrik.txt.tmp123.4"), 123);
  EXPECT_EQ(TemporaryWriter(std::filesystem::path(TemporaryName("/x/ANN.fsav", 77, 9)).filename().string()), 77);
  for (const char* other : {"Falbrik.txt", "Falbrik.txt.lock", "a.tmp.4", "a.tmp12x.3", "a.tmp12.", "a.tmp0.1",
                            ".tmp5.6", "a.tmp99999999999999999999.1"})
    EXPECT_EQ(TemporaryWriter(other), std::nullopt) << other;
}

pid_t AFinishedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

void MakeOld(const std::string& path, int seconds) {
  struct timeval times[2]{};
  ::gettimeofday(&times[0], nullptr);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  ::utimes(path.c_str(), times);
}

TEST(StaleTemporaries, OnlyOldOnesOfWritersThatNoLongerRunGo) {
  TempFolder folder;
  const pid_t gone = AFinishedProcess();
  struct Case {
    std::string name;
    int age;
    bool removed;
  };
  const std::vector<Case> cases{
      {"Falbrik.txt.tmp" + std::to_string(gone) + ".0", 120, true},
      {"ANN.fsav.tmp" + std::to_string(gone) + ".3", 120, true},
      {"ANN.fpend.tmp" + std::to_string(gone) + ".2", 120, true},
      {"ANN.frec.tmp" + std::to_string(gone) + ".4", 120, true},
      {"ANN.fpend.frec.tmp" + std::to_string(gone) + ".5", 120, true},
      {"Falbrik.txt.tmp" + std::to_string(gone) + ".1", 5, false},         // may still be renamed
      {"Falbrik.txt.tmp" + std::to_string(::getpid()) + ".0", 120, false}, // its writer runs
      {"Falbrik.txt", 120, false},
      {"notes.tmp", 120, false},
      // Names that merely look like temporaries are someone's files.
      {"thesis.tmp" + std::to_string(gone) + ".1", 120, false},
      {"BOB.fsav.tmp" + std::to_string(gone) + ".1", 120, false},
      {"BOB.fpend.tmp" + std::to_string(gone) + ".1", 120, false},
      {"BOB.frec.tmp" + std::to_string(gone) + ".1", 120, false},
      {"BOB.fpend.frec.tmp" + std::to_string(gone) + ".1", 120, false},
      {"Falbrik.txt.recovered", 120, false},
      {"Falbrik.txt.lock.tmp" + std::to_string(gone) + ".1", 120, false},
  };
  for (const Case& c : cases) {
    WriteFile(folder.File(c.name), "x");
    MakeOld(folder.File(c.name), c.age);
  }
  RemoveStaleTemporaries(folder.path(),
                         {"Falbrik.txt", "ANN.fsav", "ANN.fini", "ANN.fpend", "ANN.frec", "ANN.fpend.frec"});
  for (const Case& c : cases) EXPECT_EQ(Exists(folder.File(c.name)), !c.removed) << c.name;
}

} // namespace
} // namespace falbrik
