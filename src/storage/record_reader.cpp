/*
 * Walks a buffer from front to back with one cursor, `at_`, cutting off a field per read and
 * converting it. The cursor has passed the field even when the conversion then fails, so the same
 * field cannot be read again as another type. A line end closes a field just as a comma does and
 * is not reported, so the caller must know how many fields a record has.
 */
#include "storage/record_reader.h"

#include <cmath>

#include "text/text_encoding.h"
#include "storage/file_io.h"

namespace falbrik {

namespace {

constexpr std::string_view kFieldEnds = ",\r\n";

// Only `a` is folded, so `b` must be given in upper case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    char x = a[k];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (x != b[k]) return false;
  }
  return true;
}

// A field written like a number that ParseNumber still refuses is a number
// too large for any destination, not a text.
bool SpellsHugeNumber(std::string_view text) {
  // One sign is allowed, then digits and points with at least one digit; "-" or "." alone is a
  // text.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789.") == std::string_view::npos &&
         text.find_first_of("0123456789") != std::string_view::npos;
}

} // namespace

std::optional<RecordReader> RecordReader::OpenFile(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return RecordReader(std::move(*bytes));
}

void RecordReader::ConsumeFieldEnd() {
  if (at_ >= bytes_.size()) return;
  const char end = bytes_[at_++];
  // CR LF counts as one end; a leftover LF would give an empty field at the next read.
  if (end == '\r' && at_ < bytes_.size() && bytes_[at_] == '\n') ++at_;
}

std::optional<RecordReader::Field> RecordReader::NextField() {
  // A comma that ends the file opens no further field: "7," holds one field, not two.
  if (atEnd()) return std::nullopt;
  const std::string_view all(bytes_);
  if (all[at_] == '"') {
    const std::size_t close = all.find('"', at_ + 1);
    if (close == std::string_view::npos) {
      // An unclosed quote takes the rest of the file.
      const Field field{all.substr(at_ + 1), true};
      at_ = all.size();
      return field;
    }
    const Field field{all.substr(at_ + 1, close - at_ - 1), true};
    // The search starts after the closing quote, so commas inside do not count. A doubled quote is
    // no escape: "A""B" gives A, and the rest is skipped.
    at_ = std::min(all.find_first_of(kFieldEnds, close + 1), all.size());
    ConsumeFieldEnd();
    return field;
  }
  const std::size_t end = std::min(all.find_first_of(kFieldEnds, at_), all.size());
  const Field field{all.substr(at_, end - at_), false};
  at_ = end;
  ConsumeFieldEnd();
  return field;
}

bool RecordReader::ReadText(std::string& text) {
  const auto field = NextField();
  if (!field) return false;
  text = Cp1252ToUtf8(field->bytes);
  return true;
}

std::optional<std::int64_t> RecordReader::NextWholeNumber(std::int64_t lowest, std::int64_t highest) {
  const auto field = NextField();
  if (!field) return std::nullopt;
  const auto number = ParseNumber(field->bytes);
  if (!number) {
    if (SpellsHugeNumber(field->bytes)) return std::nullopt;
    return 0;
  }
  // Rounding comes before the range test: for a 16-bit number 32767.4 becomes 32767 and fits,
  // while 32767.5 becomes 32768 and fails.
  const double whole = std::nearbyint(*number);
  if (whole < static_cast<double>(lowest) || whole > static_cast<double>(highest)) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

bool RecordReader::ReadInt16(std::int16_t& number) {
  const auto whole = NextWholeNumber(INT16_MIN, INT16_MAX);
  if (!whole) return false;
  number = static_cast<std::int16_t>(*whole);
  return true;
}

bool RecordReader::ReadInt32(std::int32_t& number) {
  const auto whole = NextWholeNumber(INT32_MIN, INT32_MAX);
  if (!whole) return false;
  number = static_cast<std::int32_t>(*whole);
  return true;
}

bool RecordReader::ReadValue(Value& value) {
  const auto field = NextField();
  if (!field) return false;
  if (field->quoted) {
    value = Cp1252ToUtf8(field->bytes);
  } else if (field->bytes.empty()) {
    value = Value();
  } else if (EqualsIgnoringCase(field->bytes, "#TRUE#")) {
    value = true;
  } else if (EqualsIgnoringCase(field->bytes, "#FALSE#")) {
    value = false;
  } else if (const auto number = ParseNumber(field->bytes)) {
    value = *number;
  } else {
    // A number too large for ParseNumber ends up here as a text, whereas the whole-number reads
    // fail on it.
    value = Cp1252ToUtf8(field->bytes);
  }
  return true;
}

} // namespace falbrik
