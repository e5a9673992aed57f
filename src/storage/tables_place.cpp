/*
 * Turns a data folder choice into the score file's path and access: read-only where a keeper is
 * named, otherwise AppendOpen.
 */
#include "storage/tables_place.h"

namespace falbrik {

TablesPlace TablesPlaceOf(const DataFolderChoice& choice) {
  if (choice.keeper.empty()) return {AppPathOf(choice, kScoreFileName), TablesAccess::AppendOpen, {}};
  return {choice.folder + "/" + std::string(kScoreFileName), TablesAccess::ReadOnly, choice.keeper};
}

TablesPlace ThisRunsTables() { return TablesPlaceOf(DataFolder()); }

} // namespace falbrik
