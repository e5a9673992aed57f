// The session a start of the program finds: who plays, the player's files
// and the tables' place, worked out once from the environment.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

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

// Every rule of the choice, with the player's own folder and the tables'
// place both worked out of the one choice it makes. Folders are named under
// a scratch folder; a name that begins with "/" stands as it is.
TEST(SessionOf, TheOwnFolderAndTheTablesComeOfOneChoice) {
  using enum DataFolderReason;
  const char* const data = "home/.local/share/falbrik"; // the player's own data folder
  const char* const installed = "/usr/lib/games/falbrik";
  const struct {
    const char* name;
    const char* falbrikHome; // nullptr: not set
    const char* dataHome;    // XDG_DATA_HOME; nullptr: not set
    bool home;               // HOME names "home"; else no home at all
    const char* program;
    std::set<std::string> writable;
    bool keeperBeside;
    const char* tables;
    DataFolderReason reason;
    const char* own;
    TablesAccess access;
    std::string keeper;
    bool dataFolderMade; // finding the session made the player's own data folder
    // clang-format off
  } cases[] = {
      {"FALBRIK_HOME private to the player", "tables", nullptr, true, "program", {"program"}, false,
       "tables", HomeVariable, "tables", TablesAccess::AppendOpen, "", false},
      {"FALBRIK_HOME a group may write", "group", nullptr, true, "program", {}, false,
       "group", HomeVariable, data, TablesAccess::AppendOpen, "", false},
      {"the program's own folder, before the keeper's", nullptr, nullptr, true, "program", {"program", "shared"}, true,
       "program", ProgramFolder, "program", TablesAccess::AppendOpen, "", false},
      {"the machine's tables through the keeper, even in a folder of the player's", nullptr, nullptr, true, installed,
       {"shared"}, true,
       "shared", MachineTables, data, TablesAccess::ReadOnly, std::string(installed) + "/falbrik-scores", false},
      {"the shared folder the player writes", nullptr, nullptr, true, "program", {"shared"}, false,
       "shared", SharedGamesFolder, data, TablesAccess::AppendOpen, "", false},
      {"the player's own data folder holds both", nullptr, "xdg", true, "program", {}, false,
       "xdg/falbrik", PlayerDataFolder, "xdg/falbrik", TablesAccess::AppendOpen, "", true},
      {"no home at all: the program's folder holds both", nullptr, nullptr, false, installed, {}, false,
       installed, ProgramFolder, installed, TablesAccess::AppendOpen, "", false},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder scratch;
    const auto at = [&](const std::string& name) { return name.starts_with("/") ? name : scratch.File(name); };
    for (const auto& [folder, mode] :
         {std::pair{"tables", 0700}, {"group", 0770}, {"program", 0700}, {"shared", 0700}}) {
      ASSERT_EQ(::mkdir(at(folder).c_str(), 0700), 0);
      ASSERT_EQ(::chmod(at(folder).c_str(), static_cast<mode_t>(mode)), 0);
    }
    std::map<std::string, std::string> variables;
    if (c.falbrikHome != nullptr) variables["FALBRIK_HOME"] = at(c.falbrikHome);
    if (c.dataHome != nullptr) variables["XDG_DATA_HOME"] = at(c.dataHome);
    if (c.home) variables["HOME"] = at("home");
    const DataFolderInputs inputs{
        [&](const char* name) -> const char* {
          const auto found = variables.find(name);
          return found == variables.end() ? nullptr : found->second.c_str();
        },
        at(c.program),
        at("shared"),
        "",
        [&](const std::string& folder) {
          return std::any_of(c.writable.begin(), c.writable.end(),
                             [&](const std::string& name) { return at(name) == folder; });
        },
        c.keeperBeside,
        [](const std::string& folder) { return std::filesystem::is_directory(folder); },
    };

    const Session session = SessionOf("ANN", ChooseDataFolder(inputs));
    EXPECT_EQ(session.tablesFolder.folder, at(c.tables));
    EXPECT_EQ(session.tablesFolder.reason, c.reason);
    EXPECT_EQ(session.tables.scorePath, at(c.tables) + "/Falbrik.txt");
    EXPECT_EQ(session.tables.access, c.access);
    EXPECT_EQ(session.tables.keeper, c.keeper);
    EXPECT_EQ(session.files.folder, at(c.own));
    EXPECT_EQ(session.files.settings, at(c.own) + "/ANN.fini");
    EXPECT_EQ(session.files.savedGame, at(c.own) + "/ANN.fsav");
    EXPECT_EQ(testing::Exists(at("home")) || testing::Exists(at("xdg")), c.dataFolderMade);
  }
}

} // namespace
} // namespace falbrik
