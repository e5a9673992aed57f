#include "storage/saved_record.h"

#include "storage/app_folder.h"
#include "storage/checked_file.h"
#include "storage/file_io.h"

namespace falbrik {

std::string RecordPathBeside(const std::string& savedGamePath) {
  const std::string_view saved = kSavedGameExtension;
  if (savedGamePath.size() >= saved.size() && savedGamePath.ends_with(saved))
    return savedGamePath.substr(0, savedGamePath.size() - saved.size()) + std::string(kGameRecordExtension);
  return savedGamePath + std::string(kGameRecordExtension);
}

FileResult KeepRecordBeside(const std::string& savedGamePath, const std::optional<GameRecord>& record) {
  const std::string path = RecordPathBeside(savedGamePath);
  if (!record) {
    DeleteOwnFile(path);
    return FileResult::Done();
  }
  FileResult kept = ReplaceFileAtomically(path, GameRecordBytes(*record));
  // The saved game beside it is new already: an old record left standing
  // would pass for the record of a game it never held.
  if (!kept) DeleteOwnFile(path);
  return kept;
}

std::optional<GameRecord> RecordBeside(const std::string& savedGamePath) {
  const std::optional<std::string> bytes = ReadOwnFile(RecordPathBeside(savedGamePath));
  if (!bytes) return std::nullopt;
  auto read = ReadGameRecord(*bytes);
  if (GameRecord* record = std::get_if<GameRecord>(&read)) return std::move(*record);
  return std::nullopt;
}

} // namespace falbrik
