#pragma once
// Where the score keeper writes the tables, a finished game enters only as
// its record, which the keeper proves; one that cannot be proven now (the
// keeper refused for a reason that may pass, or gave no answer) is kept in
// the player's own folder as NAME.fpend.frec until it enters, with the
// checks of NAME.fpend. A table takes at most one entry per name, and the
// keeper enters only what the record replays: the file holds one record,
// the best-scoring game's of those waiting.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "storage/file_result.h"
#include "storage/game_record.h"
#include "storage/pending_result.h"

namespace falbrik {

inline constexpr std::string_view kPendingRecordExtension = ".fpend.frec";

// A record's score, as playing it again gives it; the storage reads no
// engine, so the caller brings it.
using RecordScore = std::function<std::int32_t(const GameRecord& record)>;

// The player's file, in the player's own folder (PlayerFilePath).
std::string PendingRecordPath(std::string_view playerName);

// The record kept at `path`: Done with `kept` empty when there is none (no
// file, or an empty one, which a keeping cut short leaves); a failure, with
// `kept` empty, when the file is refused (not the player's own, a link) or
// does not hold a record.
FileResult ReadPendingRecord(const std::string& path, std::optional<GameRecord>& kept);

// Keeps `record`, the game of `result`, at `path`, under the file's lock
// against the player's other copies, unless the record held there already
// scores as well (`scoreOf`). A result not worth keeping (WorthKeeping)
// writes nothing; a file that holds no record is replaced.
FileResult KeepPendingRecord(const std::string& path, const GameRecord& record, const PendingResult& result,
                             const RecordScore& scoreOf);

// Removes the file once `done` has entered or been refused for good, when
// it still holds that record; one kept meanwhile by another copy of the
// player's stays kept. No file is no failure.
FileResult ForgetPendingRecord(const std::string& path, const GameRecord& done);

} // namespace falbrik
