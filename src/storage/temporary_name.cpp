/*
 * Builds and reads back the names of temporary files: for target "scores", writer 812 and counter
 * 3 the name is "scores.tmp812.3", from which TemporaryWriter gives 812.
 */
#include "storage/temporary_name.h"

#include <charconv>

namespace falbrik {

namespace {

constexpr std::string_view kMarker = ".tmp";

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

} // namespace

std::string TemporaryName(const std::string& target, pid_t writer, unsigned counter) {
  return target + std::string(kMarker) + std::to_string(writer) + "." + std::to_string(counter);
}

std::optional<pid_t> TemporaryWriter(std::string_view fileName) {
  // The last marker counts, so a target whose own name holds ".tmp" is still read rightly; a
  // marker at position 0 would leave no target name and is refused.
  const std::size_t marker = fileName.rfind(kMarker);
  if (marker == std::string_view::npos || marker == 0) return std::nullopt;
  const std::string_view rest = fileName.substr(marker + kMarker.size());
  const std::size_t dot = rest.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view pid = rest.substr(0, dot);
  if (!AllDigits(pid) || !AllDigits(rest.substr(dot + 1))) return std::nullopt;
  pid_t writer = 0;
  const auto parsed = std::from_chars(pid.data(), pid.data() + pid.size(), writer);
  // Digits alone are not enough: a number too large for pid_t fails in from_chars, and 0 is
  // refused here.
  if (parsed.ec != std::errc{} || writer <= 0) return std::nullopt;
  return writer;
}

} // namespace falbrik
