#include "app/platform_choice.h"

#include <cstdlib>

namespace falbrik {

namespace {

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

} // namespace

std::string ChoosePlatform(const std::function<const char*(const char*)>& variable) {
  // Qt treats an empty QT_QPA_PLATFORM as unset, and so do we.
  if (Set(variable("QT_QPA_PLATFORM"))) return {};
  if (Set(variable("DISPLAY"))) return Set(variable("WAYLAND_DISPLAY")) ? "xcb" : "";
  // Without XWayland, Qt's own default would try X11 and fail.
  if (Set(variable("WAYLAND_DISPLAY"))) return "wayland";
  return {};
}

bool ChooseSocketDrawing(const std::function<const char*(const char*)>& variable) {
  return variable("QT_XCB_NO_MITSHM") == nullptr;
}

void ApplyPlatformChoice() {
  const auto variable = [](const char* name) -> const char* { return std::getenv(name); };
  const std::string platform = ChoosePlatform(variable);
  if (!platform.empty()) ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  if (ChooseSocketDrawing(variable)) ::setenv("QT_XCB_NO_MITSHM", "1", 1);
}

} // namespace falbrik
