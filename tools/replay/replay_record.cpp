/*
 * Reads a record file, decodes it and plays it, each step running only when the one before it
 * succeeded. A failure at any of them comes back as text with the path in it.
 */
#include "replay_record.h"

#include "storage/file_io.h"
#include "storage/game_record.h"

namespace falbrik::replay {

std::variant<RecordPlayed, std::string> PlayRecordFile(const std::string& path) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return "cannot read the record \"" + path + "\"";
  const auto read = ReadGameRecord(*bytes);
  if (const std::string* why = std::get_if<std::string>(&read)) return "\"" + path + "\" is not a game record: " + *why;
  RecordPlayed played = PlayRecord(std::get<GameRecord>(read));
  if (!played.playable) return "\"" + path + "\" cannot be played: " + played.why;
  return played;
}

} // namespace falbrik::replay
