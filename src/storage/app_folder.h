#pragma once
// Where the data files live: the application folder and the paths in it.

#include <functional>
#include <string>
#include <string_view>

namespace falbrik {

// The shared games folder of the system, tried when the program's own
// folder is not the tables' place (shared tables for the players of one
// machine).
inline constexpr std::string_view kSharedGamesFolder = "/var/games/falbrik";

// Which rule chose the application folder.
enum class DataFolderReason {
  HomeVariable,      // FALBRIK_HOME is set and not empty
  ProgramFolder,     // the program's own folder, which the player can write
  MachineTables,     // kSharedGamesFolder, written through the score keeper beside the program
  SharedGamesFolder, // kSharedGamesFolder, which exists and the player can write
  PlayerDataFolder,  // $XDG_DATA_HOME/falbrik, by default ~/.local/share/falbrik
};

// The score keeper's file name: it lies beside the program.
inline constexpr std::string_view kKeeperProgramName = "falbrik-scores";

struct DataFolderChoice {
  std::string folder; // no trailing "/" except for the root folder itself
  DataFolderReason reason;
  // The score keeper that writes the tables, for MachineTables; empty when
  // this program writes them itself.
  std::string keeper = {};
  // The player's own data folder (PlayerDataFolderPath), whichever rule
  // chose the tables' folder: the player's own files go there when they
  // cannot go beside the tables (ChooseOwnFolder). Empty without any home.
  std::string playerDataFolder = {};
};

// What the choice looks at, so that a test can set every part of it.
struct DataFolderInputs {
  std::function<const char*(const char*)> variable; // nullptr for a variable not set
  std::string programFolder;
  std::string sharedFolder;
  std::string accountHome; // the account's home, for when HOME is not set
  // True for a folder the player can write and not every account can: a
  // folder open to all (a copy in /tmp) is nobody's place for data. False
  // for a folder that does not exist.
  std::function<bool(const std::string&)> writable;
  // The score keeper lies beside the program (KeeperBeside).
  bool keeperBeside = false;
  // True for an existing folder.
  std::function<bool(const std::string&)> isFolder = nullptr;
};

// The first rule that works: FALBRIK_HOME; the program's folder when
// writable and not an installed copy's (not even for root); the shared
// folder through the score keeper when the keeper lies beside the program
// and the folder exists, else when writable; else the player's own data
// folder (PlayerDataFolderPath). With no home at all the program's folder
// is kept. The player's own data folder is kept in the choice whichever rule
// wins, so that the player's own folder is worked out of the same choice.
DataFolderChoice ChooseDataFolder(const DataFolderInputs& inputs);

// True when the score keeper lies in the program's folder as installed: a
// regular file, set-user-id to its own account, that every account may run.
bool KeeperBeside(const std::string& programFolder);

// True for the folder of an installed copy of the program, which holds no
// data: one under /usr or /opt.
bool InstalledCopyFolder(const std::string& programFolder);

// $XDG_DATA_HOME/falbrik when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/falbrik (the account's home when HOME is not set);
// empty without any home.
std::string PlayerDataFolderPath(const DataFolderInputs& inputs);

// Where the player's own files (NAME.fsav, NAME.fini) live.
struct OwnFolderChoice {
  std::string folder;
  bool besideTables = false; // the tables' folder, which no other account can write
  std::string problem;       // why no file of the player's can be kept; empty when they can
};

// Beside the tables when their folder is private to the player (it belongs
// to the player, and neither group nor others may write it) and is not an
// installed copy's; else the player's own data folder
// (`tables.playerDataFolder`), which must be the player's own folder, not a
// link. `privateToPlayer` tells the first; `checkOwn` makes the second when
// missing (mode 0700) and says what is wrong with it, empty when nothing is.
OwnFolderChoice ChooseOwnFolder(const DataFolderChoice& tables,
                                const std::function<bool(const std::string&)>& privateToPlayer,
                                const std::function<std::string(const std::string&)>& checkOwn);

enum class OwnFolderUse { MakeWhenMissing, OnlyLook };

// The player's own folder for the data folder `tables` chose: the player's
// own data folder is made (0700) when it is chosen and missing, unless `use`
// only looks (a missing folder is then no problem: it is made on first use).
OwnFolderChoice OwnFolderFor(const DataFolderChoice& tables, OwnFolderUse use);

// OwnFolderFor the choice for this process (DataFolder).
OwnFolderChoice OwnFolder(OwnFolderUse use = OwnFolderUse::MakeWhenMissing);

// Makes the folder with mode 0700 when missing (and its parents), then
// checks with lstat that it is the player's own folder, not a link, and
// that no other account can write it. Empty when it is; else why not, in
// words fit to show the player.
std::string PrepareOwnFolder(const std::string& folder);

// The check of PrepareOwnFolder alone; a missing folder passes.
std::string CheckOwnFolder(const std::string& folder);

// The choice for this process; nothing is created.
DataFolderChoice DataFolder();

// Why the chosen folder cannot hold the tables at all: FALBRIK_HOME names
// something that is not there or not a folder (the player chose it, so it
// is not made). Empty otherwise: the other rules choose only folders that
// are there, or that are made on first use.
std::string DataFolderProblem(const DataFolderChoice& choice);

// The folder `choice` chose. The player's own data folder is created when
// it is the one chosen and missing (a failure shows later, when a file is
// written there).
std::string AppFolderOf(const DataFolderChoice& choice);

// AppFolderOf the choice for this process (DataFolder).
std::string AppFolder();

// The folder that holds the running program ("." when it cannot be told).
std::string ProgramFolder();

// The path of one of the program's sounds: they are installed beside the
// program, and stay there when the data files live elsewhere.
std::string SoundPath(std::string_view fileName);

// AppFolderOf(choice) joined with a file name.
std::string AppPathOf(const DataFolderChoice& choice, std::string_view fileName);

// The application folder joined with a file name.
std::string AppPath(std::string_view fileName);

// The player's file in the player's own folder (OwnFolder): the player name
// with every "/" and NUL made "_", so that no name can point outside the
// folder, followed by the extension (".fsav", ".fini").
std::string PlayerFilePath(std::string_view playerName, std::string_view extension);

// The player's file in `folder`, named as PlayerFilePath names it.
std::string PlayerFileIn(const std::string& folder, std::string_view playerName, std::string_view extension);

// The file-name part of PlayerFilePath, without the folder.
std::string PlayerFileName(std::string_view playerName, std::string_view extension);

// The player's saved game (NAME.fsav) and settings file (NAME.fini).
inline constexpr std::string_view kSavedGameExtension = ".fsav";
inline constexpr std::string_view kSettingsExtension = ".fini";
std::string PlayerSavedGamePath(std::string_view playerName);
std::string PlayerSettingsPath(std::string_view playerName);

} // namespace falbrik
