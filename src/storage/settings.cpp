#include "storage/settings.h"

#include "state/key_bindings.h"
#include "storage/ini_file.h"

#include <array>
#include <string>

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
  const KeyBinding rotate(ReadBinding(path, Binding::Rotate));
  const std::optional<int> code = rotate.ByteCode();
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
