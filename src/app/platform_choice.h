#pragma once
// The Qt platform for this run. On a Wayland desktop a program cannot place
// its own windows and the title-bar buttons belong to the compositor, so
// there the program asks for X11 through XWayland, where its windows stay
// centred, fixed in size and without a close button. A Wayland desktop
// without XWayland gets Qt's Wayland platform.

#include <functional>
#include <string>

namespace falbrik {

// When QT_QPA_PLATFORM is not set (or empty): "xcb" when WAYLAND_DISPLAY and
// DISPLAY are both set (not empty), "wayland" when only WAYLAND_DISPLAY is;
// otherwise empty, to leave the choice to Qt (the player's own
// QT_QPA_PLATFORM always wins). `variable` gives nullptr for a variable
// that is not set.
std::string ChoosePlatform(const std::function<const char*(const char*)>& variable);

// Whether to ask Qt's X11 platform to send its drawing over the connection
// rather than through shared memory: true unless QT_XCB_NO_MITSHM is set at
// all (Qt takes any value, even an empty one, as "no shared memory"). With
// shared memory, repainting an area that was last sent to the server first
// waits for a round trip, so that the server is not still reading it: the
// title's welcome line, which repaints its own few pixels for every blink,
// would wake the program three times a blink instead of once. The windows'
// repaints are small and the whole window is sent only when it is exposed.
bool ChooseSocketDrawing(const std::function<const char*(const char*)>& variable);

// Sets QT_QPA_PLATFORM from ChoosePlatform and QT_XCB_NO_MITSHM from
// ChooseSocketDrawing over the process environment; call before the
// QApplication is made.
void ApplyPlatformChoice();

} // namespace falbrik
