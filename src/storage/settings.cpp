#include "storage/settings.h"

#include "state/key_bindings.h"
#include "storage/ini_file.h"

namespace falbrik {

namespace {

constexpr std::string_view kKeysSection = "keys";

std::string ReadBinding(const std::string& path, Binding binding) {
  return GetIniValue(kKeysSection, InfoOf(binding).settingsKey, path);
}

void TakeDefaults(PublicVars& vars) {
  vars.keys = KeyBindings{};
  vars.soundOff = false;
}

} // namespace

void ReadSettings(const std::string& path, PublicVars& vars) {
  const Value rotate(ReadBinding(path, Binding::Rotate));
  const std::optional<int> code = ByteKeyCode(rotate);
  if (!code || !IsKeyboardCode(*code)) {
    TakeDefaults(vars);
    return;
  }
  vars.keys[Binding::Rotate] = rotate;
  for (const KeyBindingInfo& info : kKeyBindings) {
    if (info.binding != Binding::Rotate) vars.keys[info.binding] = ReadBinding(path, info.binding);
  }
  // The key screen can save two functions on one key (it refuses only to
  // close so); such a setup would leave a function without a key of its own.
  if (BindingsShareAKey(vars.keys)) {
    TakeDefaults(vars);
    return;
  }
  const auto on = ParseNumber(GetIniValue("sound", "on", path));
  vars.soundOff = on && *on == 1;
}

void WriteSoundSetting(const std::string& path, bool soundOff) {
  PutIniValue("sound", "on", soundOff ? "1" : "0", path);
}

void WriteKeyBindings(const std::string& path, const PublicVars& vars) {
  for (const KeyBindingInfo& info : kKeyBindings) {
    PutIniValue(kKeysSection, info.settingsKey, vars.keys[info.binding].text(), path);
  }
}

} // namespace falbrik
