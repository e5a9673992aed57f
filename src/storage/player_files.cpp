/*
 * Sweeps leftover temporaries from the tables folder and the player's own folder, then brings home
 * the saved game and settings still lying beside the tables. TidyPlayerFiles settles the folders
 * and names, and MoveHome carries one file at a time. Having nothing to move counts as success, so
 * only a failed write stops the loop.
 */
#include "storage/player_files.h"

#include <unistd.h>

#include "storage/app_folder.h"
#include "storage/checked_file.h"
#include "storage/file_io.h"
#include "storage/game_record.h"
#include "storage/pending_record.h"
#include "storage/pending_result.h"
#include "storage/replace_file.h"
#include "storage/score_file.h"

namespace falbrik {

namespace {

FileResult MoveHome(const std::string& tablesFolder, const std::string& ownFolder, const std::string& name) {
  CheckedFolder shared;
  if (!CheckedFolder::Open(tablesFolder, shared)) return FileResult::Done();
  CheckedFile left;
  std::string bytes;
  // A file that is missing, refused or unreadable stays where it is without failing the start-up.
  if (!OpenDataFileIn(std::move(shared), name, Sharing::Private, Opening::ReadOnly, left) || !left.exists() ||
      !ReadContents(left, bytes, kMaxDataFileBytes))
    return FileResult::Done();
  CheckedFile there;
  const std::string target = ownFolder + "/" + name;
  // ReplaceFileAtomically would overwrite a file already at the target, so this check must come
  // first.
  if (!OpenOwnFile(target, there) || there.exists()) return FileResult::Done();
  if (FileResult moved = ReplaceFileAtomically(target, bytes, Sharing::Private); !moved) return moved;
  // Reached only once the copy is written and synced. The unlink goes by name, hence the check
  // that the name still means the file read.
  if (StillNamed(left)) ::unlinkat(left.folder.fd(), left.name.c_str(), 0);
  return FileResult::Done();
}

} // namespace

FileResult TidyPlayerFiles(std::string_view playerName) {
  const DataFolderChoice choice = DataFolder();
  const OwnFolderChoice own = OwnFolderFor(choice, OwnFolderUse::MakeWhenMissing);
  const std::string tables = AppFolderOf(choice);
  const SweptNames names{std::string(kScoreFileName),
                         PlayerFileName(playerName, kSavedGameExtension),
                         PlayerFileName(playerName, kSettingsExtension),
                         PlayerFileName(playerName, kPendingResultExtension),
                         PlayerFileName(playerName, kGameRecordExtension),
                         PlayerFileName(playerName, kPendingRecordExtension)};
  RemoveStaleTemporaries(tables, names);
  // With one folder for both, source and target would be the same file.
  if (own.besideTables) return FileResult::Done();
  if (!own.problem.empty()) return FileResult::Failed(own.problem);
  RemoveStaleTemporaries(own.folder, names);
  for (const std::string* name : {&names.savedGame, &names.settings})
    if (FileResult moved = MoveHome(tables, own.folder, *name); !moved) return moved;
  return FileResult::Done();
}

} // namespace falbrik
