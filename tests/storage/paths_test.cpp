// The application folder, the player's file names and the player name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include "storage/app_folder.h"
#include "storage/player_name.h"
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"

namespace falbrik {
namespace {

// FALBRIK_HOME for one test.
struct HomeVariable : testing::ScopedEnvironment {
  // Passes the value on to the base, null included, which the tests use for "not set". It must be
  // kept in a named local, since an unnamed one would be gone at the end of its statement.
  explicit HomeVariable(const char* value) : ScopedEnvironment("FALBRIK_HOME", value) {}
};

TEST(AppFolder, HomeVariableNamesTheFolder) {
  HomeVariable home("/srv/falbrik//");
  // All slashes at the end are dropped, not just one, so that joining a file name puts exactly one
  // between them.
  EXPECT_EQ(AppFolder(), "/srv/falbrik");
  EXPECT_EQ(AppPath("Falbrik.txt"), "/srv/falbrik/Falbrik.txt");
  // The sounds stay beside the program.
  const auto program = std::filesystem::read_symlink("/proc/self/exe");
  // On Linux, /proc/self/exe links to the running program, here the test itself. The sound path
  // must follow it even while FALBRIK_HOME points elsewhere.
  EXPECT_EQ(SoundPath("Music1.wav"), program.parent_path().string() + "/Music1.wav");
}

// Only a folder the player named can be missing: the other rules choose
// folders that are there, or make them.
TEST(AppFolder, AProblemOnlyWhenFalbrikHomeNamesNoFolder) {
  testing::TempFolder scratch;
  testing::WriteFile(scratch.File("plain"), "x");
  // The same missing folder appears twice, as a problem under HomeVariable and as none under
  // PlayerDataFolder, so the reason decides and not the path alone. "plain/sub" runs through an
  // ordinary file, where the lookup itself fails, and the system's own error text ends the
  // message.
  const struct {
    const char* name;
    DataFolderChoice choice;
    std::string problem;
  } cases[] = {
      {"a folder", {scratch.path(), DataFolderReason::HomeVariable}, ""},
      {"missing",
       {scratch.File("gone"), DataFolderReason::HomeVariable},
       "FALBRIK_HOME names " + scratch.File("gone") + ", a folder that does not exist."},
      {"a file",
       {scratch.File("plain"), DataFolderReason::HomeVariable},
       "FALBRIK_HOME names " + scratch.File("plain") + ", which is not a folder."},
      {"through a file",
       {scratch.File("plain/sub"), DataFolderReason::HomeVariable},
       "FALBRIK_HOME names " + scratch.File("plain/sub") + ", which cannot be reached: Not a directory."},
      {"the player's own data folder, made on first use",
       {scratch.File("gone"), DataFolderReason::PlayerDataFolder},
       ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DataFolderProblem(c.choice), c.problem) << c.name;
}

TEST(AppFolder, WithoutTheVariableItIsTheProgramsFolder) {
  // The cast gives both values one type, without which the list in the loop could not be deduced.
  // An empty variable must count as unset, or the folder would be an empty path.
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    HomeVariable home(unset);
    const auto program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(AppFolder(), program.parent_path().string());
    EXPECT_EQ(AppPath("x"), program.parent_path().string() + "/x");
  }
}

// The fallback order, over a table of environments and of which folders the
// player can write.
TEST(AppFolder, FirstFolderThatWorks) {
  using Environment = std::map<std::string, std::string>;
  using Writable = std::set<std::string>;
  const std::string program = "/home/ann/falbrik";
  const std::string shared = "/var/games/falbrik";
  // The rows show the order: the variable, the program's folder if writable, the shared folder if
  // writable, then the player's own. The variable wins without being tested for writing. The own
  // folder is XDG_DATA_HOME plus "/falbrik" if that path is absolute, so "/data/ann/" gives
  // "/data/ann/falbrik"; otherwise it is .local/share/falbrik under the home.
  const struct {
    const char* name;
    Environment variables;
    Writable writable;
    const char* folder;
    DataFolderReason reason;
    // clang-format off
  } cases[] = {
      {"variable wins over everything", {{"FALBRIK_HOME", "/srv/f/"}, {"HOME", "/home/ann"}}, {program, shared},
       "/srv/f", DataFolderReason::HomeVariable},
      {"variable wins even when nothing is writable", {{"FALBRIK_HOME", "/nowhere"}}, {},
       "/nowhere", DataFolderReason::HomeVariable},
      {"an empty variable is not set", {{"FALBRIK_HOME", ""}, {"HOME", "/home/ann"}}, {program},
       "/home/ann/falbrik", DataFolderReason::ProgramFolder},
      {"program folder before the shared one", {{"HOME", "/home/ann"}}, {program, shared},
       "/home/ann/falbrik", DataFolderReason::ProgramFolder},
      {"shared folder when the program's is not writable", {{"HOME", "/home/ann"}}, {shared},
       "/var/games/falbrik", DataFolderReason::SharedGamesFolder},
      {"own folder when neither is writable (or the shared one is missing)",
       {{"HOME", "/home/ann"}}, {}, "/home/ann/.local/share/falbrik", DataFolderReason::PlayerDataFolder},
      {"XDG_DATA_HOME moves the own folder", {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data/ann/"}}, {},
       "/data/ann/falbrik", DataFolderReason::PlayerDataFolder},
      {"a relative XDG_DATA_HOME is ignored", {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}}, {},
       "/home/ann/.local/share/falbrik", DataFolderReason::PlayerDataFolder},
      {"an empty XDG_DATA_HOME is ignored", {{"HOME", "/home/ann/"}, {"XDG_DATA_HOME", ""}}, {},
       "/home/ann/.local/share/falbrik", DataFolderReason::PlayerDataFolder},
      {"no HOME: the account's home", {}, {}, "/home/acct/.local/share/falbrik", DataFolderReason::PlayerDataFolder},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Everything the choice depends on is passed in, so the test touches neither the real
    // environment nor the disk. The functions refer to the current row and must not be kept beyond
    // this turn of the loop.
    const DataFolderInputs inputs{
        [&](const char* variable) -> const char* {
          const auto found = c.variables.find(variable);
          // Answers null for a variable that is absent and "" for one that is empty, as getenv
          // does, so the rows can tell the two apart. The pointer stays valid because the row owns
          // the string.
          return found == c.variables.end() ? nullptr : found->second.c_str();
        },
        program,
        shared,
        "/home/acct",
        [&](const std::string& folder) { return c.writable.count(folder) > 0; },
    };
    const DataFolderChoice choice = ChooseDataFolder(inputs);
    EXPECT_EQ(choice.folder, c.folder) << c.name;
    EXPECT_EQ(choice.reason, c.reason) << c.name;
  }
}

// An installed copy's folder holds no data, not even when root runs it.
TEST(AppFolder, AnInstalledCopysFolderIsNeverTheDataFolder) {
  for (const char* program : {"/usr/lib/games/falbrik", "/usr/local/lib/falbrik", "/opt/falbrik"}) {
    // Every folder counts as writable here, as it would for root, so only the program's path can
    // make the choice pass over it.
    const DataFolderInputs inputs{
        [](const char* name) -> const char* { return std::string_view(name) == "HOME" ? "/root" : nullptr; }, program,
        "/var/games/falbrik", "", [](const std::string&) { return true; }};
    EXPECT_EQ(ChooseDataFolder(inputs).reason, DataFolderReason::SharedGamesFolder) << program;
  }
}

// Where the player's own files go, over a table of tables' folders.
TEST(OwnFolder, BesideTheTablesOnlyWhereNoOtherAccountCanWrite) {
  const std::string own = "/home/ann/.local/share/falbrik";
  // Two things must hold for the files to go beside the tables: the folder is private to the
  // player, and the reason is not one of the machine-wide ones. The shared folder and the keeper's
  // tables therefore lead to the own folder even when the test for privacy says yes.
  const struct {
    const char* name;
    DataFolderChoice tables;
    bool privateToPlayer;
    const char* problem; // what checking the own folder finds
    std::string folder;
    bool besideTables;
    // clang-format off
  } cases[] = {
      {"a copy in one's home", {"/home/ann/falbrik", DataFolderReason::ProgramFolder}, true, "", "/home/ann/falbrik", true},
      {"a group's folder", {"/srv/group", DataFolderReason::HomeVariable}, false, "", own, false},
      {"the machine's shared folder, even for its owner", {"/var/games/falbrik", DataFolderReason::SharedGamesFolder},
       true, "", own, false},
      {"the machine's tables through the keeper", {"/var/games/falbrik", DataFolderReason::MachineTables},
       true, "", own, false},
      {"the tables in the own folder", {own, DataFolderReason::PlayerDataFolder}, true, "", own, true},
      {"an own folder that is not the player's", {"/srv/group", DataFolderReason::HomeVariable}, false,
       "someone else's", own, false},
  };
  // clang-format on
  for (const auto& c : cases) {
    DataFolderChoice tables = c.tables;
    // The rows name only a folder and a reason, so the own folder is filled in on a copy before
    // the choice is made.
    tables.playerDataFolder = own;
    // The first function answers whether a folder is private to the player, the second what is
    // wrong with the own folder, where an empty text means nothing.
    const OwnFolderChoice choice = ChooseOwnFolder(
        tables, [&](const std::string&) { return c.privateToPlayer; },
        [&](const std::string&) { return std::string(c.problem); });
    EXPECT_EQ(choice.folder, c.folder) << c.name;
    EXPECT_EQ(choice.besideTables, c.besideTables) << c.name;
    // A problem is reported along with the own folder and does not change the choice: in the last
    // row the folder is still the own one and not the group's.
    EXPECT_EQ(choice.problem, c.besideTables ? "" : c.problem) << c.name;
  }
}

TEST(OwnFolder, IsMadeForThePlayerAloneAndRefusedWhenItIsNotThePlayersOwn) {
  testing::TempFolder scratch;
  // The folder "data" does not exist yet either, so the parent has to be made as well.
  const std::string made = scratch.File("data/falbrik");
  EXPECT_EQ(PrepareOwnFolder(made), "");
  struct stat info {};
  // lstat looks at the entry itself and would not follow a link, so the mode below is that of what
  // was really made.
  ASSERT_EQ(::lstat(made.c_str(), &info), 0);
  // The mask leaves only the permission bits, and 0700 gives them to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  std::filesystem::create_directory(scratch.File("elsewhere"));
  std::filesystem::create_directory_symlink(scratch.File("elsewhere"), scratch.File("link"));
  // The link leads to an existing folder, so the link itself is what gets refused. Only a part of
  // the message is compared, which leaves the rest of its wording free.
  EXPECT_NE(PrepareOwnFolder(scratch.File("link")).find("symbolic link"), std::string::npos);
  // The mode is set in a second step, because the process's umask would take bits away from a
  // folder as it is created.
  std::filesystem::create_directory(scratch.File("open"));
  ::chmod(scratch.File("open").c_str(), 0777);
  EXPECT_NE(PrepareOwnFolder(scratch.File("open")).find("can be written by other accounts"), std::string::npos);
}

// With the keeper beside the program (KeeperBeside, machine_tables_test),
// every account plays into the machine's tables, writable for it or not;
// without, only one that may write them.
TEST(AppFolder, TheMachinesTablesThroughTheKeeperBesideTheProgram) {
  // Once the keeper and the shared folder are both there, it no longer matters whether the folder
  // is writable. Without the keeper, writing is what decides; with the keeper but no folder, the
  // player's own folder is used.
  const struct {
    const char* name;
    bool keeperBeside;
    bool sharedExists;
    bool sharedWritable;
    DataFolderReason reason;
    // The keeper's path is the program's folder plus "/falbrik-scores". It is empty in every row
    // where the tables are not reached through the keeper, even if the keeper is present.
    const char* keeper;
  } cases[] = {
      {"keeper and folder", true, true, false, DataFolderReason::MachineTables,
       "/usr/lib/games/falbrik/falbrik-scores"},
      {"keeper, folder writable too", true, true, true, DataFolderReason::MachineTables,
       "/usr/lib/games/falbrik/falbrik-scores"},
      {"keeper without its folder", true, false, false, DataFolderReason::PlayerDataFolder, ""},
      {"no keeper, folder writable", false, true, true, DataFolderReason::SharedGamesFolder, ""},
      {"no keeper, folder not writable", false, true, false, DataFolderReason::PlayerDataFolder, ""},
  };
  for (const auto& c : cases) {
    // Both folder functions say yes only for the shared folder, so the program's folder cannot be
    // chosen as a writable one.
    const DataFolderInputs inputs{
        [](const char* name) -> const char* { return std::string_view(name) == "HOME" ? "/home/ann" : nullptr; },
        "/usr/lib/games/falbrik",
        "/var/games/falbrik",
        "",
        [&](const std::string& folder) { return folder == "/var/games/falbrik" && c.sharedWritable; },
        c.keeperBeside,
        [&](const std::string& folder) { return folder == "/var/games/falbrik" && c.sharedExists; }};
    const DataFolderChoice choice = ChooseDataFolder(inputs);
    EXPECT_EQ(choice.reason, c.reason) << c.name;
    EXPECT_EQ(choice.keeper, c.keeper) << c.name;
  }
}

TEST(AppFolder, NoHomeAtAllKeepsTheProgramsFolder) {
  // With no variables, an empty account home and nothing writable, there is no base for an own
  // folder. The program's folder is then the last resort, even at a path the choice passes over in
  // the test above.
  const DataFolderInputs inputs{[](const char*) -> const char* { return nullptr; }, "/opt/falbrik",
                                "/var/games/falbrik", "", [](const std::string&) { return false; }};
  EXPECT_EQ(ChooseDataFolder(inputs).folder, "/opt/falbrik");
}

TEST(AppFolder, RootFolderGetsNoDoubleSlash) {
  // Here the slash at the end is the whole path, so the joining has to cope with a folder that
  // already ends in one.
  HomeVariable home("/");
  EXPECT_EQ(AppPath("Falbrik.txt"), "/Falbrik.txt");
}

TEST(AppFolder, PlayerNameCanNeverLeadOutOfTheFolder) {
  HomeVariable home("/games/falbrik");
  testing::TempFolder playerHome;
  // The own folder may be derived from the home, so it is pointed at a scratch folder.
  // XDG_DATA_HOME is cleared below because it would take precedence over it.
  const testing::ScopedEnvironment homeVariable("HOME", playerHome.path().c_str());
  const testing::ScopedEnvironment dataHome("XDG_DATA_HOME", nullptr);
  const struct {
    // A view with an explicit length keeps the NUL: the 6 bytes E, V, E, NUL, slash, x become
    // "EVE__x". Slashes and NULs turn into underscores while dots stay, since the name ".." with
    // its extension is the ordinary file name "...fsav".
    std::string_view name;
    const char* file;
  } cases[] = {
      {"ANN", "ANN.fsav"},     {"../../etc/passwd", ".._.._etc_passwd.fsav"},
      {"/ROOT", "_ROOT.fsav"}, {std::string_view("EVE\0/x", 6), "EVE__x.fsav"},
      {"..", "...fsav"},       {"", ".fsav"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlayerFileName(c.name, kSavedGameExtension), c.file);
    const std::string path = PlayerSavedGamePath(c.name);
    // If a slash had survived in the name, the parent would be a deeper or another folder than the
    // own one.
    EXPECT_EQ(std::filesystem::path(path).parent_path(), OwnFolder().folder);
  }
}

TEST(PlayerName, FirstSetVariableUpperCasedAndTrimmed) {
  using Environment = std::map<std::string, std::string>;
  // The order is NWUSERNAME, LOGIN, USERNAME, USER, LOGNAME, then the account's login name. A
  // value that is empty or only blanks gives way to the next, and blanks inside a name stay.
  // Upper-casing reaches beyond ASCII: C3 A9 becomes C3 89.
  const struct {
    Environment variables;
    const char* name;
  } cases[] = {
      {{}, "LOGIN-NAME"}, // nobody named: the account's login name
      {{{"NWUSERNAME", "ann"}, {"LOGIN", "bob"}, {"USERNAME", "cy"}, {"USER", "dee"}}, "ANN"},
      {{{"NWUSERNAME", ""}, {"LOGIN", "bob"}, {"USERNAME", "cy"}}, "BOB"},
      {{{"USERNAME", "  Cy Young "}, {"USER", "dee"}}, "CY YOUNG"},
      {{{"USER", "dee"}, {"LOGNAME", "ed"}}, "DEE"},
      {{{"USER", ""}, {"LOGNAME", "ed"}}, "ED"},
      {{{"LOGIN", "jos\xC3\xA9"}}, "JOS\xC3\x89"},
      {{{"LOGIN", "   "}, {"USER", "dee"}}, "DEE"}, // blanks trim to nothing and give way
      {{{"NWUSERNAME", " "}, {"LOGIN", " "}, {"USERNAME", " "}, {"USER", ""}, {"LOGNAME", "  "}}, "LOGIN-NAME"},
  };
  for (const auto& c : cases) {
    const auto lookup = [&](const char* variable) -> const char* {
      const auto found = c.variables.find(variable);
      return found == c.variables.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(PlayerNameFrom(lookup, OsAccount{"login-name"}), c.name);
  }
  const auto nothingSet = [](const char*) -> const char* { return nullptr; };
  // With no variable and no usable login name, the numeric user id is the name, so the result is
  // not empty. A blank login name is passed over just as a blank variable is.
  EXPECT_EQ(PlayerNameFrom(nothingSet, std::nullopt), std::to_string(::getuid())) << "no account entry";
  EXPECT_EQ(PlayerNameFrom(nothingSet, OsAccount{" "}), std::to_string(::getuid())) << "a blank login name";
}

TEST(PlayerName, ComesFromTheProcessEnvironment) {
  testing::ScopedEnvironment environment;
  // These three come before USER, so a value in the environment of whoever runs the tests would
  // win over it. LOGNAME comes after USER and can stay as it is.
  for (const char* variable : {"NWUSERNAME", "LOGIN", "USERNAME"}) environment.Set(variable, nullptr);
  environment.Set("USER", " tester ");
  EXPECT_EQ(GetPlayerName(), "TESTER");
}

} // namespace
} // namespace falbrik
