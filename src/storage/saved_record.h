#pragma once
// The game record a saved game keeps beside it: NAME.frec beside
// NAME.fsav, in the player's own folder, with the same checks. It is a file
// of its own, never a field of the saved game, whose format stays as it is.

#include <optional>
#include <string>

#include "storage/file_result.h"
#include "storage/game_record.h"

namespace falbrik {

// The record's path beside the saved game at `savedGamePath` (".fsav" becomes
// ".frec"; any other name has ".frec" added).
std::string RecordPathBeside(const std::string& savedGamePath);

// Keeps `record` beside the saved game, replacing any old one atomically;
// nothing (a game whose record is not whole) removes the old one instead,
// and so does a record that could not be written, whose failure comes
// back: no record stands beside a game it does not hold.
FileResult KeepRecordBeside(const std::string& savedGamePath, const std::optional<GameRecord>& record);

// The record kept beside the saved game; nothing when there is none, or it
// is not the player's own or does not read as a record.
std::optional<GameRecord> RecordBeside(const std::string& savedGamePath);

} // namespace falbrik
