#include "support/screenshots.h"

#include <stdlib.h>

#include <filesystem>

namespace falbrik::testing {

std::string ScreenshotFolder() {
  const char* named = ::getenv("FALBRIK_SCREENSHOTS");
  // A variable set to nothing counts as unset.
  const std::string folder = named != nullptr && *named != '\0' ? named : FALBRIK_DEFAULT_SCREENSHOTS;
  std::error_code ignored;
  // Errors are dropped: the path is returned whether or not the folder could be made.
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

} // namespace falbrik::testing
