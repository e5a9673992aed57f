#include "state/key_bindings.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace falbrik {

namespace {

// The codes of the keys of a PC keyboard, as ranges from..to: Backspace,
// Tab, Clear (keypad 5 without Num Lock), Enter, Shift..Caps Lock, Esc,
// Space..Down, Print..Delete, the digits, the letters with the Windows and
// Menu keys, the keypad, F1..F24, Num Lock and Scroll Lock, punctuation.
// clang-format off
constexpr std::array<std::pair<int, int>, 13> kKeyboardCodes = {{
    {8, 9}, {12, 13}, {16, 20}, {27, 27}, {32, 40}, {44, 46}, {48, 57},
    {65, 93}, {96, 107}, {109, 135}, {144, 145}, {186, 192}, {219, 222},
}};
// clang-format on

} // namespace

bool IsKeyboardCode(int code) {
  for (const auto& [from, to] : kKeyboardCodes)
    if (code >= from && code <= to) return true;
  return false;
}

KeyBinding::KeyBinding(int code) : number_(code), text_(std::to_string(code)) {}

KeyBinding::KeyBinding(std::optional<double> number, std::string text) : number_(number), text_(std::move(text)) {}

std::optional<int> KeyBinding::ByteCode() const {
  if (!number_ || *number_ != std::floor(*number_) || *number_ < 0 || *number_ > 255) return std::nullopt;
  return static_cast<int>(*number_);
}

bool BindingsShareAKey(const KeyBindings& keys) {
  std::array<std::optional<double>, kKeyBindings.size()> codes;
  for (std::size_t k = 0; k < codes.size(); ++k) codes[k] = keys.codes[k].number();
  for (std::size_t first = 0; first < codes.size(); ++first)
    for (std::size_t second = first + 1; second < codes.size(); ++second)
      if (codes[first] && codes[second] && *codes[first] == *codes[second]) return true;
  return false;
}

std::optional<PauseKey> BoundPauseKey(const KeyBindings& keys) {
  for (const PauseKey& key : kPauseKeys)
    for (const KeyBinding& binding : keys.codes)
      if (binding.Matches(key.code)) return key;
  return std::nullopt;
}

} // namespace falbrik
