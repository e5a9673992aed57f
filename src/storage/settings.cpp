#include "storage/settings.h"

#include "state/key_bindings.h"
#include "storage/ini_file.h"
#include "storage/value.h"

#include <array>
#include <cmath>
#include <string>

namespace falbrik {

namespace {

constexpr std::string_view kKeysSection = "keys";

KeyBinding ReadBinding(const std::string& path, Binding binding) {
  return BindingAsRead(GetIniValue(kKeysSection, InfoOf(binding).settingsKey, path));
}

// The bindings a saved setup may not keep: a rotate key no key of the
// keyboard gives, two functions on one key (the key screen can save such a
// setup, refusing only to close with it) or a function on a key the game
// always takes for itself. Each would leave a function without a key.
KeyBindings ReadBindings(const std::string& path) {
  KeyBindings keys;
  const KeyBinding rotate(ReadBinding(path, Binding::Rotate));
  const std::optional<int> code = rotate.ByteCode();
  if (!code || !IsKeyboardCode(*code)) return KeyBindings{};
  keys[Binding::Rotate] = rotate;
  for (const KeyBindingInfo& info : kKeyBindings) {
    if (info.binding != Binding::Rotate) keys[info.binding] = ReadBinding(path, info.binding);
  }
  if (BindingsShareAKey(keys) || BoundPauseKey(keys)) return KeyBindings{};
  return keys;
}

} // namespace

// A number too large for a double matches no key, and shares none.
KeyBinding BindingAsRead(std::string text) {
  std::optional<double> number = ParseNumber(text);
  if (number && !std::isfinite(*number)) number.reset();
  return KeyBinding(number, std::move(text));
}

// The sound is read whatever the keys say: a player who never saved keys,
// or whose keys fell back to the arrows, keeps "sound off".
void ReadSettings(const std::string& path, PublicVars& vars) {
  vars.keys = ReadBindings(path);
  const auto on = ParseNumber(GetIniValue("sound", "on", path));
  vars.soundOff = on && *on == 1;
}

FileResult WriteSoundSetting(const std::string& path, bool soundOff) {
  return PutIniValue("sound", "on", soundOff ? "1" : "0", path);
}

FileResult WriteKeyBindings(const std::string& path, const PublicVars& vars) {
  std::array<std::string, kKeyBindings.size()> texts;
  std::array<IniSetting, kKeyBindings.size()> settings;
  for (std::size_t k = 0; k < kKeyBindings.size(); ++k) {
    texts[k] = vars.keys[kKeyBindings[k].binding].text();
    settings[k] = {kKeysSection, kKeyBindings[k].settingsKey, texts[k]};
  }
  return PutIniValues(settings, path);
}

} // namespace falbrik
