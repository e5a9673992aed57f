#pragma once
// Reads delimited text records field by field, in order. A field ends at a
// comma or a line end (CR LF, or a lone LF or CR); a field that begins with
// a double quote runs to the next double quote across commas and line ends,
// and whatever follows its closing quote up to the next comma or line end is
// skipped. Each read fails at the end of the file, before a field begins,
// and then leaves its destination unchanged. Texts come out as UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/value.h"

namespace falbrik {

class RecordReader {
public:
  explicit RecordReader(std::string bytes) : bytes_(std::move(bytes)) {}

  // The whole file; nothing when it cannot be opened for reading.
  static std::optional<RecordReader> OpenFile(const std::string& path);

  // The field's characters.
  bool ReadText(std::string& text);
  // The number the field spells, rounded to the nearest whole number (a tie
  // to the even one); a field that spells no number gives 0. A number
  // outside the destination's range fails.
  bool ReadInt16(std::int16_t& number);
  bool ReadInt32(std::int32_t& number);
  // Unquoted: #TRUE# / #FALSE# (any case) give truth values, an empty field
  // gives empty, a number gives the number, anything else a text. A quoted
  // field always gives a text.
  bool ReadValue(Value& value);

  bool atEnd() const { return at_ >= bytes_.size(); }

private:
  struct Field {
    std::string_view bytes;
    bool quoted;
  };
  std::optional<Field> NextField();
  void ConsumeFieldEnd();
  std::optional<std::int64_t> NextWholeNumber(std::int64_t lowest, std::int64_t highest);

  std::string bytes_;
  std::size_t at_ = 0;
};

} // namespace falbrik
