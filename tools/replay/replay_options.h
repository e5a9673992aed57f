#pragma once
// The command line of falbrik-replay:
//   falbrik-replay [--in FILE] [--out FILE] [--seed N] [--keys ROTATE,LEFT,RIGHT,DROP] [SCRIPT]
//   falbrik-replay --record FILE

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "state/key_bindings.h"

namespace falbrik::replay {

struct Options {
  std::optional<std::string> in;                                 // saved game to resume; a new game when absent
  std::optional<std::string> out;                                // where to save the game at the end
  std::optional<std::uint64_t> seed;                             // the clock when absent
  std::array<int, kKeyBindings.size()> keys = DefaultKeyCodes(); // in kKeyBindings' order
  std::optional<std::string> script;                             // standard input when absent or "-"
  // A game record to play in place of a game and a script: the record holds
  // its seeds, positions and events, so it stands alone.
  std::optional<std::string> record;
};

// The options, or a message saying what is wrong with the command line.
std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& arguments);

} // namespace falbrik::replay
