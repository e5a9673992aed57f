#include "storage/score_file.h"

#include <cmath>

#include "storage/file_io.h"
#include "storage/record_reader.h"
#include "storage/record_writer.h"

namespace falbrik {

namespace {

// Each reader turns the general value of a number field into its display
// text in its own way.
using NumberShown = std::string (*)(const Value&);

std::string RoundedDown(const Value& value) {
  return NumberText(std::floor(LeadingNumber(value.text())));
}

std::string AsRead(const Value& value) { return value.text(); }

// Reads one table's ten entries; false at the first field that cannot be
// read. `entry` is the counter, left at the entry where the reading stopped.
bool ReadTable(RecordReader& reader, std::array<std::string, kTableEntries>& numbers,
               std::array<std::string, kTableEntries>& names, NumberShown shown, int& entry) {
  for (entry = 1; entry <= kTableEntries; ++entry) {
    Value field;
    if (!reader.ReadValue(field)) return false;
    numbers[entry - 1] = shown(field);
    if (!reader.ReadValue(field)) return false;
    names[entry - 1] = field.text();
  }
  return true;
}

void ParseScores(std::string_view bytes, ScoreTables& tables, std::string& motd, NumberShown shown,
                 int& scoreEntry) {
  RecordReader reader{std::string(bytes)};
  int linesEntry = 0;
  if (!ReadTable(reader, tables.scorearray, tables.susers, shown, scoreEntry)) return;
  if (!ReadTable(reader, tables.linearray, tables.lusers, shown, linesEntry)) return;
  reader.ReadText(motd);
}

void WriteTable(RecordWriter& writer, const std::array<std::string, kTableEntries>& numbers,
                const std::array<std::string, kTableEntries>& names) {
  for (int k = 0; k < kTableEntries; ++k) {
    writer.WriteNumber(std::floor(LeadingNumber(numbers[k])));
    writer.WriteText(names[k]);
  }
}

} // namespace

ScoreTables ScoreTables::ResultsDesign() {
  ScoreTables tables;
  tables.scorearray.fill("0000000");
  tables.susers.fill("--------");
  tables.linearray.fill("000");
  tables.lusers.fill("--------");
  return tables;
}

ScoreTables ScoreTables::GameDesign() {
  ScoreTables tables;
  tables.scorearray.fill("000000");
  tables.scorearray[0] = "0000000";
  tables.susers.fill("--------");
  tables.susers[0] = "000000";
  tables.linearray.fill("000");
  tables.lusers.fill("--------");
  tables.lusers[0] = "0000000";
  return tables;
}

void ParseScoresForResults(std::string_view bytes, ScoreTables& tables, std::string& motd) {
  int entry = 0;
  ParseScores(bytes, tables, motd, RoundedDown, entry);
}

void ParseScoresForGame(std::string_view bytes, ScoreTables& tables, std::string& motd, Value& scoreIndex) {
  int entry = 1;
  ParseScores(bytes, tables, motd, AsRead, entry);
  scoreIndex = entry;
}

std::string ScoreFileBytes(const ScoreTables& tables, const std::string& motd) {
  RecordWriter writer;
  WriteTable(writer, tables.scorearray, tables.susers);
  WriteTable(writer, tables.linearray, tables.lusers);
  writer.WriteText(motd);
  return writer.bytes();
}

void ReadScoresForResults(const std::string& path, ScoreTables& tables, std::string& motd) {
  if (!TouchForAppend(path, Sharing::Shared)) return;
  if (const auto bytes = ReadFileBytes(path)) ParseScoresForResults(*bytes, tables, motd);
}

void ReadScoresForGame(const std::string& path, ScoreTables& tables, std::string& motd, Value& scoreIndex) {
  if (!TouchForAppend(path, Sharing::Shared)) return;
  if (const auto bytes = ReadFileBytes(path)) ParseScoresForGame(*bytes, tables, motd, scoreIndex);
}

FileResult WriteScores(const std::string& path, const ScoreTables& tables, const std::string& motd) {
  return ReplaceFileAtomically(path, ScoreFileBytes(tables, motd), Sharing::Shared);
}

} // namespace falbrik
