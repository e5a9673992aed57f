#include "app/platform_choice.h"

#include <cstdlib>

namespace falbrik {

namespace {

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

} // namespace

std::string ChoosePlatform(const std::function<const char*(const char*)>& variable) {
  // Qt treats an empty QT_QPA_PLATFORM as unset, and so do we.
  if (Set(variable("QT_QPA_PLATFORM"))) return {};
  if (Set(variable("WAYLAND_DISPLAY")) && Set(variable("DISPLAY"))) return "xcb";
  return {};
}

void ApplyPlatformChoice() {
  const std::string platform = ChoosePlatform([](const char* name) -> const char* { return std::getenv(name); });
  if (!platform.empty()) ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}

} // namespace falbrik
