/*
 * Cuts the bytes at each LF and stops at the first line the callback refuses, so later lines are
 * never looked at.
 */
#include "keeper/keeper_lines.h"

#include <charconv>

namespace falbrik {

std::optional<std::string> ReadLines(std::string_view bytes,
                                     const std::function<std::optional<std::string>(std::string_view)>& line) {
  for (std::size_t number = 1; !bytes.empty(); ++number) {
    const std::size_t end = bytes.find('\n');
    const std::string where = "line " + std::to_string(number) + ": ";
    if (end == std::string_view::npos) return where + "no line end";
    if (std::optional<std::string> why = line(bytes.substr(0, end))) return where + *why;
    // Drops the LF too, so "a\n" leaves nothing and counts one line.
    bytes.remove_prefix(end + 1);
  }
  return std::nullopt;
}

} // namespace falbrik
