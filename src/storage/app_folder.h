#pragma once
// Where the data files live: the application folder and the paths in it.

#include <functional>
#include <string>
#include <string_view>

namespace falbrik {

// The shared games folder of the system, tried when the program's own
// folder is not writable (shared tables for the players of one machine).
inline constexpr std::string_view kSharedGamesFolder = "/var/games/falbrik";

// Which rule chose the application folder.
enum class DataFolderReason {
  HomeVariable,      // FALBRIK_HOME is set and not empty
  ProgramFolder,     // the program's own folder, which the player can write
  SharedGamesFolder, // kSharedGamesFolder, which exists and the player can write
  PlayerDataFolder,  // $XDG_DATA_HOME/falbrik, by default ~/.local/share/falbrik
};

struct DataFolderChoice {
  std::string folder; // no trailing "/" except for the root folder itself
  DataFolderReason reason;
};

// What the choice looks at, so that a test can set every part of it.
struct DataFolderInputs {
  std::function<const char*(const char*)> variable; // nullptr for a variable not set
  std::string programFolder;
  std::string sharedFolder;
  std::string accountHome;                       // the account's home, for when HOME is not set
  std::function<bool(const std::string&)> writable; // false for a folder that does not exist
};

// The first rule that works: FALBRIK_HOME; the program's folder when
// writable; the shared folder when writable; else the player's own data
// folder ($XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share,
// with "/falbrik" added). With no home at all the program's folder is kept.
DataFolderChoice ChooseDataFolder(const DataFolderInputs& inputs);

// The choice for this process; nothing is created.
DataFolderChoice DataFolder();

// The folder of DataFolder(). The player's own data folder is created when
// it is chosen and missing (a failure shows later, when a file is written
// there).
std::string AppFolder();

// The folder that holds the running program ("." when it cannot be told).
std::string ProgramFolder();

// The path of one of the program's sounds: they are installed beside the
// program, and stay there when the data files live elsewhere.
std::string SoundPath(std::string_view fileName);

// The application folder joined with a file name.
std::string AppPath(std::string_view fileName);

// The player's file name inside the application folder: the player name
// with every "/" and NUL made "_", so that no name can point outside the
// folder, followed by the extension (".fsav", ".fini").
std::string PlayerFilePath(std::string_view playerName, std::string_view extension);

// The file-name part of PlayerFilePath, without the folder.
std::string PlayerFileName(std::string_view playerName, std::string_view extension);

// The player's saved game (NAME.fsav) and settings file (NAME.fini).
inline constexpr std::string_view kSavedGameExtension = ".fsav";
inline constexpr std::string_view kSettingsExtension = ".fini";
std::string PlayerSavedGamePath(std::string_view playerName);
std::string PlayerSettingsPath(std::string_view playerName);

} // namespace falbrik
