#pragma once
// The replay script: one event a line. "tick" is one GAMETIMER tick,
// "multiplier" one multiplier tick, "key CODE" one key-down handed to the
// game keys. Blank lines and lines starting with "#" are skipped.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace falbrik::replay {

struct Event {
  enum class Kind { Tick, Multiplier, Key };
  Kind kind;
  int keyCode = 0; // for Key: 0..65535
};

// Every event of the script, or a message naming the first bad line.
std::variant<std::vector<Event>, std::string> ParseScript(std::string_view script);

} // namespace falbrik::replay
