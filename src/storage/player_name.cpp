#include "storage/player_name.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "storage/text_encoding.h"

namespace falbrik {

std::string PlayerNameFrom(const std::function<const char*(const char*)>& lookup) {
  // Linux keeps the name in USER and LOGNAME; they come after the three
  // names the game has always looked at.
  constexpr std::array<const char*, 5> kVariables = {"NWUSERNAME", "LOGIN", "USERNAME", "USER", "LOGNAME"};
  for (const char* variable : kVariables) {
    const char* value = lookup(variable);
    if (value == nullptr) continue;
    std::string_view name(value);
    // A value of spaces alone trims to nothing and gives way to the next.
    const auto first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) continue;
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    return UpperCase(name);
  }
  return {};
}

std::string GetPlayerName() {
  return PlayerNameFrom([](const char* variable) { return std::getenv(variable); });
}

} // namespace falbrik
