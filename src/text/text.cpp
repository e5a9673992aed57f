/*
 * Trims and compares texts; the trimmed views point into the caller's characters, so they must not
 * outlive them.
 */
#include "text/text.h"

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

} // namespace falbrik
