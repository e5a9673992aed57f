// At start-up the player's own files that an older version left beside the
// shared tables move to the player's own folder; nothing is lost, and only
// the player's own regular files are taken.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "storage/app_folder.h"
#include "storage/player_files.h"
#include "support/scoped_environment.h"
#include "test_files.h"

namespace falbrik {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Runs the start-up tidying against two temporary folders: a group-writable one standing for the
// shared tables and a home that is the player's alone. The constructor points the environment at
// both before a test body runs, since the paths under test are worked out from it. Each test then
// puts files in the shared folder, calls TidyPlayerFiles for ANN and looks at both places, because
// a file has to be either moved whole or left untouched.
struct SharedTablesAndAHome : ::testing::Test {
  SharedTablesAndAHome() {
    ::chmod(shared.path().c_str(), 02775); // a group's folder: no place for a player's own files
    environment.Set("FALBRIK_HOME", shared.path().c_str());
    environment.Set("HOME", home.path().c_str());
    // Cleared so that the own folder is the one under HOME that Own() names, whatever the machine
    // running the tests has set.
    environment.Set("XDG_DATA_HOME", nullptr);
  }
  std::string Own(const char* name) const { return home.File(".local/share/falbrik/") + name; }

  TempFolder shared;
  TempFolder home;
  testing::ScopedEnvironment environment;
};

TEST_F(SharedTablesAndAHome, TheOldFilesMoveHomeWhole) {
  WriteFile(shared.File("ANN.fsav"), "4\r\nsaved\r\n");
  WriteFile(shared.File("ANN.fini"), "[sound]\r\nON=1\r\n");
  WriteFile(shared.File("BOB.fsav"), "someone else's\r\n");
  ASSERT_TRUE(TidyPlayerFiles("ANN"));
  EXPECT_EQ(PlayerSavedGamePath("ANN"), Own("ANN.fsav"));
  EXPECT_EQ(ReadFile(Own("ANN.fsav")), "4\r\nsaved\r\n");
  EXPECT_EQ(ReadFile(Own("ANN.fini")), "[sound]\r\nON=1\r\n");
  EXPECT_FALSE(Exists(shared.File("ANN.fsav")));
  EXPECT_FALSE(Exists(shared.File("ANN.fini")));
  // Only the named player's files move; another player's stay where they are.
  EXPECT_EQ(ReadFile(shared.File("BOB.fsav")), "someone else's\r\n");
  struct stat folder {};
  ASSERT_EQ(::stat(home.File(".local/share/falbrik").c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

TEST_F(SharedTablesAndAHome, WhatTheOwnFolderHoldsAlreadyIsKeptAndTheOldFileLeftAlone) {
  ASSERT_TRUE(TidyPlayerFiles("ANN")); // makes the own folder
  WriteFile(Own("ANN.fsav"), "newer\r\n");
  WriteFile(shared.File("ANN.fsav"), "older\r\n");
  ASSERT_TRUE(TidyPlayerFiles("ANN"));
  EXPECT_EQ(ReadFile(Own("ANN.fsav")), "newer\r\n");
  EXPECT_EQ(ReadFile(shared.File("ANN.fsav")), "older\r\n");
}

TEST_F(SharedTablesAndAHome, OnlyThePlayersOwnRegularFilesAreTaken) {
  WriteFile(shared.File("target"), "not a saved game\r\n");
  std::filesystem::create_symlink(shared.File("target"), shared.File("ANN.fsav"));
  // Only root can give a file to another account. For other users no ANN.fini is made, and the
  // check on it below holds trivially.
  if (::geteuid() == 0) {
    WriteFile(shared.File("ANN.fini"), "another account's\r\n");
    ASSERT_EQ(::chown(shared.File("ANN.fini").c_str(), 61041, 61041), 0);
  }
  // Passing over a file that may not be taken still counts as success.
  ASSERT_TRUE(TidyPlayerFiles("ANN"));
  EXPECT_FALSE(Exists(Own("ANN.fsav")));
  EXPECT_FALSE(Exists(Own("ANN.fini")));
  EXPECT_TRUE(std::filesystem::is_symlink(shared.File("ANN.fsav")));
  EXPECT_EQ(ReadFile(shared.File("target")), "not a saved game\r\n");
}

} // namespace
} // namespace falbrik
