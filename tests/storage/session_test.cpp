// The session a start of the program finds: who plays, the player's files
// and the tables' place, worked out once from the environment.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "storage/session.h"
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"

namespace falbrik {
namespace {

struct SessionCase {
  const char* name;
  const char* playerVariable; // NWUSERNAME
  mode_t tablesMode;          // of the folder FALBRIK_HOME names
  std::string player;
  std::string fileName;  // the player's files without their extension
  const char* ownFolder; // under the scratch folder: "tables" beside the tables, else the own data folder
};

TEST(OpenSession, FindsThePlayerTheFilesAndTheTablesOnce) {
  const SessionCase cases[] = {
      {"a private tables folder holds the player's files", " ann lee ", 0700, "ANN LEE", "ANN LEE", "tables"},
      {"a name cannot leave the folder", "../x/y", 0700, "../X/Y", ".._X_Y", "tables"},
      {"a shared tables folder: the own data folder", "ann", 0777, "ANN", "ANN", "home/.local/share/falbrik"},
  };
  for (const SessionCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder scratch;
    const std::string tables = scratch.File("tables");
    ASSERT_EQ(::mkdir(tables.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(tables.c_str(), c.tablesMode), 0);
    testing::ScopedEnvironment environment("FALBRIK_HOME", tables.c_str());
    for (const char* name : {"LOGIN", "USERNAME", "USER", "LOGNAME", "XDG_DATA_HOME"}) environment.Set(name, nullptr);
    environment.Set("NWUSERNAME", c.playerVariable);
    environment.Set("HOME", scratch.File("home"));

    const Session session = OpenSession();
    EXPECT_EQ(session.playerName, c.player);
    const std::string own = scratch.File(c.ownFolder);
    EXPECT_EQ(session.files.settings, own + "/" + c.fileName + ".fini");
    EXPECT_EQ(session.files.savedGame, own + "/" + c.fileName + ".fsav");
    EXPECT_EQ(session.tablesFolder.folder, tables);
    EXPECT_EQ(session.tablesFolder.reason, DataFolderReason::HomeVariable);
    EXPECT_EQ(session.tables.scorePath, tables + "/Falbrik.txt");
    EXPECT_EQ(session.tables.access, TablesAccess::AppendOpen);
    EXPECT_EQ(session.tables.keeper, "");
    // The start-up's tidying makes the own folder; finding it makes nothing.
    EXPECT_FALSE(testing::Exists(scratch.File("home")));

    // Built once: what the environment says later is another start's.
    environment.Set("NWUSERNAME", "someone else");
    environment.Set("FALBRIK_HOME", scratch.path());
    EXPECT_EQ(session.playerName, c.player);
    EXPECT_EQ(session.tables.scorePath, tables + "/Falbrik.txt");
  }
}

TEST(SessionOf, TakesTheNameItIsGiven) {
  testing::TempFolder scratch;
  const testing::ScopedEnvironment environment("FALBRIK_HOME", scratch.path().c_str());
  const Session session = SessionOf("BOB/2");
  EXPECT_EQ(session.playerName, "BOB/2");
  EXPECT_EQ(session.files.savedGame, scratch.File("BOB_2.fsav"));
}

} // namespace
} // namespace falbrik
