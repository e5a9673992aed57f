/*
 * Reads the replay script line by line into events, stopping at the first line that is none.
 * ParseScript cuts and trims the lines, and ParseEvent judges one trimmed line.
 */
#include "replay_script.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "text/text.h"

namespace falbrik::replay {

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::optional<Event> ParseEvent(std::string_view line) {
  if (line == "tick") return Event{Event::Kind::Tick};
  if (line == "multiplier") return Event{Event::Kind::Multiplier};
  // The size test must precede line[3]. The blank is required, so "key38" is refused while "key
  // 38" gives code 38.
  if (!line.starts_with("key") || line.size() < 4 || kBlanks.find(line[3]) == std::string_view::npos)
    return std::nullopt;
  const std::string_view code = Trim(line.substr(3), kBlanks);
  int number = 0;
  const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), number);
  if (code.empty() || error != std::errc() || end != code.data() + code.size() || number < 0 || number > 65535)
    return std::nullopt;
  return Event{Event::Kind::Key, number};
}

} // namespace

std::variant<std::vector<Event>, std::string> ParseScript(std::string_view script) {
  std::vector<Event> events;
  int lineNumber = 0;
  while (!script.empty()) {
    // Counted before blank and comment lines are skipped, so that a message gives the line's place
    // in the script.
    ++lineNumber;
    // A last line without a newline makes find return npos; min turns that into the rest of the
    // text.
    const std::size_t end = std::min(script.find('\n'), script.size());
    const std::string_view line = Trim(script.substr(0, end), kBlanks);
    script.remove_prefix(std::min(end + 1, script.size()));
    if (line.empty() || line.front() == '#') continue;
    const auto event = ParseEvent(line);
    if (!event) {
      return "line " + std::to_string(lineNumber) + ": \"" + std::string(line) +
             "\" is no event (tick, multiplier or key CODE with CODE 0..65535)";
    }
    events.push_back(*event);
  }
  return events;
}

} // namespace falbrik::replay
