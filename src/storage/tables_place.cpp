/*
 * Chooses append-open access when DataFolder names no keeper, and read-only access with the
 * keeper's name otherwise.
 */
#include "storage/tables_place.h"

#include "storage/app_folder.h"

namespace falbrik {

TablesPlace ThisRunsTables() {
  DataFolderChoice choice = DataFolder();
  if (choice.keeper.empty()) return {AppPath(kScoreFileName), TablesAccess::AppendOpen, {}};
  return {choice.folder + "/" + std::string(kScoreFileName), TablesAccess::ReadOnly, std::move(choice.keeper)};
}

} // namespace falbrik
