#pragma once
// The score file "Falbrik.txt", shared by every player: ten score entries
// and ten line-count entries (number and name) and the message of the day,
// 41 fields, one per line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/value.h"
#include "storage/file_result.h"
#include "storage/score_lock.h"
#include "storage/table_entry.h"

namespace falbrik {

inline constexpr std::string_view kScoreFileName = "Falbrik.txt";

// The results screen's reader over the file's bytes: each number becomes the
// number at the start of its text, rounded down (TableValue), shown as its
// decimal text; names as read. Stops at the first field that cannot be
// read; what was replaced before keeps its new value, the rest stays.
void ParseScoresForResults(std::string_view bytes, ScoreTables& tables, std::string& motd);

// The game screen's reader over the file's bytes: numbers shown as read (no
// rounding, a non-number as its characters, an empty field empty), each
// caption kept with the value it stands for.
// Returns where the reader stopped: 11 after the whole score table, else the
// score entry (1..10) it could not read.
std::int16_t ParseScoresForGame(std::string_view bytes, ScoreTables& tables, std::string& motd);

// The file's bytes as WriteScores writes them: every row's value as a
// number, whatever its caption; names and the message as texts.
std::string ScoreFileBytes(const ScoreTables& tables, const std::string& motd);

// How this program opens the score file to read it: for appending, as the
// game always did, which creates it when missing; or only for reading, the
// machine's tables, which the score keeper writes and players may not
// (ReadMachineTables: read only when they are the keeper's own).
enum class TablesAccess { AppendOpen, ReadOnly };

// ReadScores of the results screen. The file is first opened for appending,
// which creates it when missing; when that fails (a missing file in a folder
// without write permission, or something at the name that is not the tables
// or a trusted link to them) nothing is read and nothing changes. Tables
// that may only be read are read all the same. A file cut
// short by a failed write is read from the whole copy kept beside it.
// With ReadOnly access a missing file reads as nothing, and so do tables
// that are not the keeper's own.
void ReadScoresForResults(const std::string& path, ScoreTables& tables, std::string& motd,
                          TablesAccess access = TablesAccess::AppendOpen);

// ReadScoresForResults, saying why the machine's tables were not believed
// (ReadOnly access); Done whenever they were, or were not there. `writing`,
// when given, says why this program cannot write tables that it has read
// but may only read (AppendOpen: a read-only mount, a file it may not
// write), with the cause the system gave; Done otherwise, and for the
// keeper's tables (tables that cannot be read at all are told when a
// result fails to enter them).
FileResult ReadTablesForResults(const std::string& path, ScoreTables& tables, std::string& motd, TablesAccess access,
                                FileResult* writing = nullptr);

// ReadScores of the game screen, with the same append-open first; where
// the reader stopped, or nothing when the file could not be read.
std::optional<std::int16_t> ReadScoresForGame(const std::string& path, ScoreTables& tables, std::string& motd,
                                              TablesAccess access = TablesAccess::AppendOpen);

// WriteScores: replaces the file (see ReplaceFileAtomically, file_io.h); on
// failure the old file is kept and the reason returned.
FileResult WriteScores(const std::string& path, const ScoreTables& tables, const std::string& motd);

// True when the bytes hold all 41 fields: a score file that no write has
// cut short.
bool ScoreFileComplete(std::string_view bytes);

} // namespace falbrik
