#pragma once
// The four game keys as data: which function, the key it starts on, its
// entry in the settings file and the caption of its row on the key screen.
// Everything that handles the bindings loops over kKeyBindings.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// One binding: the key code it stands for, worked out once when the binding
// is set, and its text as the settings file holds it. A captured key or a
// default is its code; a text read from the file stands for the number it
// spells, and for no key when it spells none (which the file keeps as it
// was): the settings file's reader works that out (BindingAsRead).
class KeyBinding {
public:
  KeyBinding(int code);
  // A binding read as `text`, standing for `number` (nothing for no key).
  KeyBinding(std::optional<double> number, std::string text);

  // Whether a key-down with this virtual-key code is this binding's key.
  bool Matches(int keyCode) const { return number_ && *number_ == keyCode; }
  // The code when it is a whole number from 0 to 255; nothing otherwise.
  std::optional<int> ByteCode() const;
  // The number the binding spells; nothing for a text that spells none.
  const std::optional<double>& number() const { return number_; }
  // The binding as the settings file writes it.
  const std::string& text() const { return text_; }

  bool operator==(const KeyBinding&) const = default;

private:
  std::optional<double> number_;
  std::string text_;
};

// The four bindings, indexed by Binding. Starts on the defaults.
struct KeyBindings {
  std::array<KeyBinding, kKeyBindings.size()> codes = Defaults();

  KeyBinding& operator[](Binding binding) { return codes[BindingIndex(binding)]; }
  const KeyBinding& operator[](Binding binding) const { return codes[BindingIndex(binding)]; }

  static std::array<KeyBinding, kKeyBindings.size()> Defaults() {
    static_assert(kKeyBindings.size() == 4);
    return {kKeyBindings[0].defaultCode, kKeyBindings[1].defaultCode, kKeyBindings[2].defaultCode,
            kKeyBindings[3].defaultCode};
  }

  bool operator==(const KeyBindings&) const = default;
};

// Whether a key of a PC keyboard gives this code when pressed: the codes
// the key screen can capture, and so the only ones a saved binding can hold.
bool IsKeyboardCode(int code);
// True when two of the four bindings stand for the same key code. A text
// binding counts by the number it spells; one that spells no number matches
// no key, as in the game, and so shares none.
bool BindingsShareAKey(const KeyBindings& keys);

// The keys the game screen always takes for itself, whatever the bindings:
// Esc and P pause and resume the game, so a function bound to one of them
// could never be used.
struct PauseKey {
  int code;              // a virtual-key code
  std::string_view name; // as the key screen's refusal names it
};
inline constexpr std::array<PauseKey, 2> kPauseKeys = {{{27, "Esc"}, {80, "P"}}};

// Whether the game takes a key-down with this code for itself.
constexpr bool IsPauseKey(int keyCode) {
  for (const PauseKey& key : kPauseKeys)
    if (key.code == keyCode) return true;
  return false;
}
// The first of kPauseKeys that one of the four bindings stands for; nothing
// when none does.
std::optional<PauseKey> BoundPauseKey(const KeyBindings& keys);

// The table's order and the enum's agree, so InfoOf and the index are one.
static_assert([] {
  for (std::size_t k = 0; k < kKeyBindings.size(); ++k)
    if (BindingIndex(kKeyBindings[k].binding) != k) return false;
  return true;
}());

} // namespace falbrik
