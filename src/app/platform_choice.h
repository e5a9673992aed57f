#pragma once
// The Qt platform for this run. On a Wayland desktop a program cannot place
// its own windows and the title-bar buttons belong to the compositor, so
// there the program asks for X11 through XWayland, where its windows stay
// centred, fixed in size and without a close button.

#include <functional>
#include <string>

namespace falbrik {

// "xcb" when WAYLAND_DISPLAY and DISPLAY are both set (not empty) and
// QT_QPA_PLATFORM is not; empty to leave the choice to Qt (the player's own
// QT_QPA_PLATFORM always wins). `variable` gives nullptr for a variable
// that is not set.
std::string ChoosePlatform(const std::function<const char*(const char*)>& variable);

// Sets QT_QPA_PLATFORM from ChoosePlatform over the process environment;
// call before the QApplication is made.
void ApplyPlatformChoice();

} // namespace falbrik
