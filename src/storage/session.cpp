#include "storage/session.h"

#include "storage/player_name.h"

#include <utility>

namespace falbrik {

namespace {

const std::string& WithFolderMadeAgain(const std::string& folder, const std::string& file) {
  // The write that follows says why, in the player's words, when this fails.
  static_cast<void>(PrepareOwnFolder(folder));
  return file;
}

} // namespace

const std::string& PlayerFiles::SettingsToWrite() const { return WithFolderMadeAgain(folder, settings); }

const std::string& PlayerFiles::SavedGameToWrite() const { return WithFolderMadeAgain(folder, savedGame); }

Session OpenSession() { return SessionOf(GetPlayerName()); }

Session SessionOf(std::string playerName) { return SessionOf(std::move(playerName), DataFolder()); }

Session SessionOf(std::string playerName, DataFolderChoice dataFolder) {
  Session session;
  session.playerName = std::move(playerName);
  // Only looked at: the start-up's tidying makes it, and says why when it
  // cannot.
  const std::string own = OwnFolderFor(dataFolder, OwnFolderUse::OnlyLook).folder;
  session.files = {
      .folder = own,
      .settings = PlayerFileIn(own, session.playerName, kSettingsExtension),
      .savedGame = PlayerFileIn(own, session.playerName, kSavedGameExtension),
  };
  session.tables = TablesPlaceOf(dataFolder);
  session.tablesFolder = std::move(dataFolder);
  return session;
}

} // namespace falbrik
