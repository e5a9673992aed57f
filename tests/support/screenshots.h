#pragma once
// Where the tests leave their pictures for a person to look at.

#include <string>

namespace falbrik::testing {

// The folder named by FALBRIK_SCREENSHOTS, else the build's "screenshots"
// folder; made when missing.
std::string ScreenshotFolder();

} // namespace falbrik::testing
