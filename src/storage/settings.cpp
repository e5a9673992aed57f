#include "storage/settings.h"

#include "storage/ini_file.h"

namespace falbrik {

namespace {

constexpr int kLowestRotateKey = 33;
constexpr int kHighestRotateKey = 126;

void TakeDefaults(PublicVars& vars) {
  vars.keyRotate = 38;
  vars.keyRight = 39;
  vars.keyLeft = 37;
  vars.keyDrop = 40;
  vars.soundOff = false;
}

} // namespace

void ReadSettings(const std::string& path, PublicVars& vars) {
  const std::string rotate = GetIniValue("keys", "keyrotate", path);
  vars.keyRotate = rotate;
  const auto code = ParseNumber(rotate);
  if (!code || *code < kLowestRotateKey || *code > kHighestRotateKey) {
    TakeDefaults(vars);
    return;
  }
  vars.keyRight = GetIniValue("keys", "keyright", path);
  vars.keyDrop = GetIniValue("keys", "keydrop", path);
  vars.keyLeft = GetIniValue("keys", "keyleft", path);
  const auto on = ParseNumber(GetIniValue("sound", "on", path));
  vars.soundOff = on && *on == 1;
}

void WriteSoundSetting(const std::string& path, bool soundOff) {
  PutIniValue("sound", "on", soundOff ? "1" : "0", path);
}

void WriteKeyBindings(const std::string& path, const PublicVars& vars) {
  PutIniValue("keys", "keyrotate", vars.keyRotate.text(), path);
  PutIniValue("keys", "keyleft", vars.keyLeft.text(), path);
  PutIniValue("keys", "keyright", vars.keyRight.text(), path);
  PutIniValue("keys", "keydrop", vars.keyDrop.text(), path);
}

} // namespace falbrik
