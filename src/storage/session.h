#pragma once
// What a run knows once it has started: who plays, where the player's own
// files are and where the tables are. The app builds it once at start-up and
// hands it to every screen, so no screen works a path out of the
// environment. The settings themselves are read from `files.settings` each
// time the title screen opens (ReadSettings), as the player may have changed
// them on the key screen meanwhile.

#include <string>

#include "storage/app_folder.h"
#include "storage/tables_place.h"

namespace falbrik {

// The player's own files, in the player's own folder (OwnFolder).
struct PlayerFiles {
  std::string folder;    // the player's own folder
  std::string settings;  // NAME.fini
  std::string savedGame; // NAME.fsav

  // The settings file and the saved game, about to be written: the own
  // folder is made again first when something removed it during the run, so
  // a write keeps working as it did at the start. A folder that cannot be
  // made is told by the write that follows.
  const std::string& SettingsToWrite() const;
  const std::string& SavedGameToWrite() const;
};

struct Session {
  std::string playerName;
  PlayerFiles files;
  DataFolderChoice tablesFolder; // where the tables' place was chosen, and why
  TablesPlace tables;
};

// This process's session for the player the environment names
// (GetPlayerName).
Session OpenSession();

// This process's session for a given player, in the data folder this
// process chooses (DataFolder), chosen once.
Session SessionOf(std::string playerName);

// The session for a given player in the data folder `dataFolder` chose:
// the player's files in the own folder (OwnFolderFor), which is only looked
// at here (the start-up's TidyPlayerFiles makes it), and the tables' place
// (TablesPlaceOf), both out of this one choice.
Session SessionOf(std::string playerName, DataFolderChoice dataFolder);

} // namespace falbrik
