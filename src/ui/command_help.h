#pragma once
// The command help that the game screen and the title screen both show, in
// a box with an OK button alone.

#include <string>
#include <string_view>

namespace falbrik {

inline constexpr std::string_view kCommandHelpTitle = "Falbrik Commands";

// Four lines, each after two spaces, with an empty line between each pair
// (joined by two CR LF). It names the arrow keys whatever keys the player
// has bound.
std::string CommandHelpText();

} // namespace falbrik
