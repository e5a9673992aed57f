#pragma once
// The four game keys as data: which function, the key it starts on, its
// entry in the settings file and the caption of its row on the key screen.
// Everything that handles the bindings loops over kKeyBindings.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "state/value.h"

namespace falbrik {

// Also the index of a binding in KeyBindings.
enum class Binding { Rotate, Left, Right, Drop };

struct KeyBindingInfo {
  Binding binding;
  int defaultCode;              // a virtual-key code: the arrow keys
  std::string_view settingsKey; // the key in the settings file's section "keys"
  std::string_view caption;     // the "Set" label on the key screen
};

// In the order the settings file holds them (and falbrik-replay's --keys
// takes them): rotate, left, right, drop.
inline constexpr std::array<KeyBindingInfo, 4> kKeyBindings = {{
    {Binding::Rotate, 38, "keyrotate", "Set Rotate Key"},
    {Binding::Left, 37, "keyleft", "Set Move Left Key"},
    {Binding::Right, 39, "keyright", "Set Move Right Key"},
    {Binding::Drop, 40, "keydrop", "Set Drop Key"},
}};

// The default codes in the table's order.
constexpr std::array<int, kKeyBindings.size()> DefaultKeyCodes() {
  std::array<int, kKeyBindings.size()> codes{};
  for (std::size_t k = 0; k < kKeyBindings.size(); ++k) codes[k] = kKeyBindings[k].defaultCode;
  return codes;
}

constexpr std::size_t BindingIndex(Binding binding) { return static_cast<std::size_t>(binding); }

constexpr const KeyBindingInfo& InfoOf(Binding binding) { return kKeyBindings[BindingIndex(binding)]; }

// The four bindings, each the text read from the settings file or a number
// (a captured key, a default); indexed by Binding. Starts on the defaults.
struct KeyBindings {
  std::array<Value, kKeyBindings.size()> codes = Defaults();

  Value& operator[](Binding binding) { return codes[BindingIndex(binding)]; }
  const Value& operator[](Binding binding) const { return codes[BindingIndex(binding)]; }

  static std::array<Value, kKeyBindings.size()> Defaults() {
    std::array<Value, kKeyBindings.size()> defaults;
    for (const KeyBindingInfo& info : kKeyBindings) defaults[BindingIndex(info.binding)] = info.defaultCode;
    return defaults;
  }

  bool operator==(const KeyBindings&) const = default;
};

// Whether a key of a PC keyboard gives this code when pressed: the codes
// the key screen can capture, and so the only ones a saved binding can hold.
bool IsKeyboardCode(int code);
// The code a binding (a number, or the text read from the settings file)
// spells when that is a whole number from 0 to 255; nothing otherwise.
std::optional<int> ByteKeyCode(const Value& binding);

// True when two of the four bindings stand for the same key code. A text
// binding counts by the number it spells; one that spells no number matches
// no key, as in the game, and so shares none.
bool BindingsShareAKey(const KeyBindings& keys);

// The table's order and the enum's agree, so InfoOf and the index are one.
static_assert([] {
  for (std::size_t k = 0; k < kKeyBindings.size(); ++k)
    if (BindingIndex(kKeyBindings[k].binding) != k) return false;
  return true;
}());

} // namespace falbrik
