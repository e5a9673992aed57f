#include "storage/score_file.h"

#include <optional>

#include "storage/checked_file.h"
#include "storage/file_io.h"
#include "storage/machine_tables.h"
#include "storage/record_reader.h"
#include "storage/record_writer.h"
#include "storage/replace_file.h"

namespace falbrik {

namespace {

// Each reader keeps a number field's text in its own way: the results
// screen shows the value alone, the game's side panel the text as read.
enum class Captions { Dropped, AsRead };

// Reads one table's ten entries; false at the first field that cannot be
// read. `entry` is the counter, left at the entry where the reading stopped.
bool ReadTable(RecordReader& reader, RankedTable& table, Captions captions, int& entry) {
  for (entry = 1; entry <= kTableEntries; ++entry) {
    Value field;
    if (!reader.ReadValue(field)) return false;
    TableEntry& row = table[entry - 1];
    row.value = TableValue(field.text());
    const bool kept = captions == Captions::AsRead && field.text() != NumberText(row.value);
    row.caption = kept ? std::optional(field.text()) : std::nullopt;
    if (!reader.ReadValue(field)) return false;
    row.name = field.text();
  }
  return true;
}

// True when all 41 fields were there.
bool ParseScores(std::string_view bytes, ScoreTables& tables, std::string& motd, Captions captions, int& scoreEntry) {
  RecordReader reader{std::string(bytes)};
  int linesEntry = 0;
  if (!ReadTable(reader, tables.score, captions, scoreEntry)) return false;
  if (!ReadTable(reader, tables.lines, captions, linesEntry)) return false;
  return reader.ReadText(motd);
}

// The score file's bytes, as ReadScores opens it: for appending, which
// creates it when missing; nothing when that fails (a missing file in a
// folder without write permission, or anything at the name but the tables).
// Tables that may only be read (a read-only mount, another account's file)
// are read all the same, `writing` saying why they cannot be written. When
// a write in place was cut short, the file reads as incomplete and the whole
// copy kept beside it stands in for it. The machine's tables are read only
// when they are the keeper's own (`believed` says why not), and the keeper
// never writes in place, so no copy of theirs is ever read.
std::optional<std::string> ScoreFileContents(const std::string& path, TablesAccess access, FileResult& believed,
                                             FileResult& writing) {
  believed = FileResult::Done();
  writing = FileResult::Done();
  if (access == TablesAccess::ReadOnly) {
    std::optional<std::string> bytes;
    believed = ReadMachineTables(path, bytes);
    return bytes;
  }
  CheckedFile file;
  std::string bytes;
  if (!OpenDataFile(path, Sharing::Shared, Opening::Creating, file) || !file.exists() ||
      !ReadContents(file, bytes, kMaxDataFileBytes))
    return std::nullopt;
  if (!file.writable) writing = file.NotWritable();
  if (ScoreFileComplete(bytes)) return bytes;
  CheckedFile copy;
  std::string recovered;
  if (OpenDataFileIn(file.folder.Copy(), file.name + std::string(kRecoveredSuffix), Sharing::Shared, Opening::ReadOnly,
                     copy) &&
      copy.exists() && ReadContents(copy, recovered, kMaxDataFileBytes) && ScoreFileComplete(recovered))
    return recovered;
  return bytes;
}

void WriteTable(RecordWriter& writer, const RankedTable& table) {
  for (const TableEntry& row : table) {
    writer.WriteNumber(row.value);
    writer.WriteText(row.name);
  }
}

} // namespace

void ParseScoresForResults(std::string_view bytes, ScoreTables& tables, std::string& motd) {
  int entry = 0;
  ParseScores(bytes, tables, motd, Captions::Dropped, entry);
}

std::int16_t ParseScoresForGame(std::string_view bytes, ScoreTables& tables, std::string& motd) {
  int entry = 1;
  ParseScores(bytes, tables, motd, Captions::AsRead, entry);
  return static_cast<std::int16_t>(entry);
}

std::string ScoreFileBytes(const ScoreTables& tables, const std::string& motd) {
  RecordWriter writer;
  WriteTable(writer, tables.score);
  WriteTable(writer, tables.lines);
  writer.WriteText(motd);
  return writer.bytes();
}

bool ScoreFileComplete(std::string_view bytes) {
  ScoreTables tables;
  std::string motd;
  int entry = 0;
  return ParseScores(bytes, tables, motd, Captions::Dropped, entry);
}

FileResult ReadTablesForResults(const std::string& path, ScoreTables& tables, std::string& motd, TablesAccess access,
                                FileResult* writing) {
  FileResult believed = FileResult::Done();
  FileResult writable = FileResult::Done();
  if (const auto bytes = ScoreFileContents(path, access, believed, writable))
    ParseScoresForResults(*bytes, tables, motd);
  if (writing != nullptr) *writing = std::move(writable);
  return believed;
}

void ReadScoresForResults(const std::string& path, ScoreTables& tables, std::string& motd, TablesAccess access) {
  static_cast<void>(ReadTablesForResults(path, tables, motd, access));
}

std::optional<std::int16_t> ReadScoresForGame(const std::string& path, ScoreTables& tables, std::string& motd,
                                              TablesAccess access) {
  FileResult believed = FileResult::Done();
  FileResult writing = FileResult::Done();
  if (const auto bytes = ScoreFileContents(path, access, believed, writing))
    return ParseScoresForGame(*bytes, tables, motd);
  return std::nullopt;
}

FileResult WriteScores(const std::string& path, const ScoreTables& tables, const std::string& motd) {
  return ReplaceFileAtomically(path, ScoreFileBytes(tables, motd), Sharing::Shared);
}

} // namespace falbrik
