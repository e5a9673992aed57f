#pragma once
// The about text that the game screen shows over the paused board. Lines are
// joined by CR LF.

#include <string>

namespace falbrik {

inline constexpr const char* kCrLf = "\r\n";

// 30 lines, no line break after the last.
std::string AboutText();

} // namespace falbrik
