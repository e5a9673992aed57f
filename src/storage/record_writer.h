#pragma once
// Writes delimited text records: every field ended by a line end (CR LF) or
// a comma. Numbers as plain decimals, truth values as #TRUE# / #FALSE#, texts
// between double quotes, an empty general value as nothing. The bytes are
// Windows-1252; the texts given are UTF-8.

#include <string>
#include <string_view>

#include "storage/value.h"
#include "storage/file_result.h"

namespace falbrik {

enum class FieldEnd { Line, Comma };

// The field text of a number: decimal digits with "-" when negative, no
// exponent, "." before a fraction. Infinities and NaN, which no variable of
// the game holds, are written as 0.
std::string RecordNumberText(double number);

// The Windows-1252 bytes a text field holds: a double quote as a single
// quote, so that no text can end its field early and forge the fields after
// it; characters the code page cannot hold as "?".
std::string RecordBytes(std::string_view text);

// A text as a record file stores it and reads it back (RecordBytes, in
// UTF-8): compare with this what was read from a file.
std::string RecordText(std::string_view text);

class RecordWriter {
public:
  // A general value in the form of its kind.
  void WriteValue(const Value& value, FieldEnd end = FieldEnd::Line);
  void WriteNumber(double number, FieldEnd end = FieldEnd::Line);
  void WriteTruth(bool truth, FieldEnd end = FieldEnd::Line);
  // The text between double quotes, as RecordBytes gives it.
  void WriteText(std::string_view text, FieldEnd end = FieldEnd::Line);

  const std::string& bytes() const { return bytes_; }

  // Replaces the file with the fields written so far, atomically (see
  // ReplaceFileAtomically), or the reason it could not be.
  FileResult SaveTo(const std::string& path) const;

private:
  void End(FieldEnd end);

  std::string bytes_;
};

} // namespace falbrik
