#pragma once
// The texts the game screen builds when they are shown: the about text over
// the paused board and the command help. Lines are joined by CR LF.

#include <string>

namespace falbrik {

inline constexpr const char* kCrLf = "\r\n";

// 30 lines, no line break after the last.
std::string AboutText();

// Four lines, each after two spaces, with an empty line between each pair.
// It names the arrow keys whatever keys the player has bound.
std::string CommandHelpText();

} // namespace falbrik
