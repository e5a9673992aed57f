#pragma once
// Writes delimited text records: every field ended by a line end (CR LF) or
// a comma. Numbers as plain decimals, truth values as #TRUE# / #FALSE#, texts
// between double quotes, an empty general value as nothing. The bytes are
// Windows-1252; the texts given are UTF-8.

#include <string>
#include <string_view>

#include "state/value.h"

namespace falbrik {

enum class FieldEnd { Line, Comma };

// The field text of a number: decimal digits with "-" when negative, no
// exponent, "." before a fraction. Infinities and NaN, which no variable of
// the game holds, are written as 0.
std::string RecordNumberText(double number);

class RecordWriter {
public:
  // A general value in the form of its kind.
  void WriteValue(const Value& value, FieldEnd end = FieldEnd::Line);
  void WriteNumber(double number, FieldEnd end = FieldEnd::Line);
  void WriteTruth(bool truth, FieldEnd end = FieldEnd::Line);
  // A double quote inside the text is written as a single quote, so that no
  // text can end its field early and forge the fields after it.
  void WriteText(std::string_view text, FieldEnd end = FieldEnd::Line);

  const std::string& bytes() const { return bytes_; }

  // Replaces the file with the fields written so far, atomically (see
  // ReplaceFileAtomically). False when the file could not be replaced.
  bool SaveTo(const std::string& path) const;

private:
  void End(FieldEnd end);

  std::string bytes_;
};

} // namespace falbrik
