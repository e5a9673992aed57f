#include "text/text.h"

#include <charconv>

#include "text/text_encoding.h"

namespace falbrik {

std::string_view TrimLeft(std::string_view text, std::string_view blanks) {
  const auto first = text.find_first_not_of(blanks);
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view Trim(std::string_view text, std::string_view blanks) {
  text = TrimLeft(text, blanks);
  // When nothing is left, find_last_not_of gives npos, and adding 1 wraps to 0, an empty view.
  return text.substr(0, text.find_last_not_of(blanks) + 1);
}

bool SameText(std::string_view a, std::string_view b) { return UpperCase(a) == UpperCase(b); }

// C1 counts too: the tables' code page turns some of those into raw bytes
// that a terminal or another reader of the file may act on.
bool HasControlCharacter(std::string_view text) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    if (byte < 0x20 || byte == 0x7f) return true;
    if (byte == 0xc2 && k + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[k + 1]);
      if (next >= 0x80 && next <= 0x9f) return true;
    }
  }
  return false;
}

std::optional<std::uint64_t> PlainNumber(std::string_view digits, std::uint64_t highest) {
  // from_chars alone would take a leading zero and stop short of what it
  // cannot take: every byte must be a digit.
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
  std::uint64_t value = 0;
  const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (parsed.ec != std::errc{} || parsed.ptr != digits.data() + digits.size() || value > highest) return std::nullopt;
  return value;
}

} // namespace falbrik
