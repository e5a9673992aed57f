/*
 * Builds the records in memory: each write appends one field and its ending to one buffer, so call
 * order is field order, and only SaveTo touches the disk.
 */
#include "storage/record_writer.h"

#include <charconv>
#include <cmath>

#include "text/text_encoding.h"
#include "storage/file_io.h"

namespace falbrik {

std::string RecordNumberText(double number) {
  // The zero test also catches negative zero, which to_chars would write as "-0".
  if (!std::isfinite(number) || number == 0) return "0";
  // Fixed notation holds any double, the smallest fraction included.
  char buffer[1100];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
  // to_chars adds no terminating null, so result.ptr marks the end.
  return std::string(buffer, result.ptr);
}

std::string RecordBytes(std::string_view text) {
  std::string bytes = Utf8ToCp1252(text);
  // Runs after the conversion, so a double quote the conversion produced is replaced too.
  for (char& c : bytes)
    if (c == '"') c = '\'';
  return bytes;
}

std::string RecordText(std::string_view text) { return Cp1252ToUtf8(RecordBytes(text)); }

void RecordWriter::End(FieldEnd end) { bytes_ += end == FieldEnd::Line ? "\r\n" : ","; }

void RecordWriter::WriteValue(const Value& value, FieldEnd end) {
  switch (value.kind()) {
  // Only the ending is written, so the field still holds its place.
  case Value::Kind::Empty: End(end); return;
  case Value::Kind::Number: WriteNumber(value.asNumber().value_or(0), end); return;
  case Value::Kind::Boolean: WriteTruth(value.asTruth().value_or(false), end); return;
  case Value::Kind::Text: WriteText(value.rawText(), end); return;
  }
}

void RecordWriter::WriteNumber(double number, FieldEnd end) {
  bytes_ += RecordNumberText(number);
  End(end);
}

void RecordWriter::WriteTruth(bool truth, FieldEnd end) {
  bytes_ += truth ? "#TRUE#" : "#FALSE#";
  End(end);
}

void RecordWriter::WriteText(std::string_view text, FieldEnd end) {
  bytes_ += '"';
  bytes_ += RecordBytes(text);
  bytes_ += '"';
  End(end);
}

// The buffer is kept: a second save writes these fields again, plus any added since.
FileResult RecordWriter::SaveTo(const std::string& path) const { return ReplaceFileAtomically(path, bytes_); }

} // namespace falbrik
