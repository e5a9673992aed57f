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

Session SessionOf(std::string playerName) {
  Session session;
  session.playerName = std::move(playerName);
  const std::string own = OwnFolder(OwnFolderUse::OnlyLook).folder;
  session.files = {
      .folder = own,
      .settings = PlayerFileIn(own, session.playerName, kSettingsExtension),
      .savedGame = PlayerFileIn(own, session.playerName, kSavedGameExtension),
  };
  session.tablesFolder = DataFolder();
  session.tables = ThisRunsTables();
  return session;
}

} // namespace falbrik
