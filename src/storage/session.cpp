#include "storage/session.h"

#include "storage/player_name.h"

#include <utility>

namespace falbrik {

Session OpenSession() { return SessionOf(GetPlayerName()); }

Session SessionOf(std::string playerName) {
  Session session;
  session.playerName = std::move(playerName);
  const std::string own = OwnFolder(OwnFolderUse::OnlyLook).folder;
  session.files = {
      .settings = PlayerFileIn(own, session.playerName, kSettingsExtension),
      .savedGame = PlayerFileIn(own, session.playerName, kSavedGameExtension),
  };
  session.tablesFolder = DataFolder();
  session.tables = ThisRunsTables();
  return session;
}

} // namespace falbrik
