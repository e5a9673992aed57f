#include "storage/settings.h"

#include "storage/ini_file.h"

namespace falbrik {

namespace {

constexpr int kLowestRotateKey = 33;
constexpr int kHighestRotateKey = 126;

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
  const std::string rotate = ReadBinding(path, Binding::Rotate);
  vars.keys[Binding::Rotate] = rotate;
  const auto code = ParseNumber(rotate);
  if (!code || *code < kLowestRotateKey || *code > kHighestRotateKey) {
    TakeDefaults(vars);
    return;
  }
  for (const KeyBindingInfo& info : kKeyBindings) {
    if (info.binding != Binding::Rotate) vars.keys[info.binding] = ReadBinding(path, info.binding);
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
