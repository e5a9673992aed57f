#pragma once
// Qt ends a program that cannot open its display with an abort (status 134)
// and a paragraph about platform plugins. While the application object is
// being made, DisplayGuard holds Qt's messages back: when the platform
// cannot start, one line says what is missing (a display, or the platform
// plugin asked for) and what to do, and the program ends with status 1;
// otherwise the held messages go out as they would have.

#include <functional>
#include <string>
#include <string_view>

namespace falbrik {

// The display settings as the player started the program, before the
// program makes a platform choice of its own; an empty text is not set.
struct DisplayRequest {
  std::string platform;       // QT_QPA_PLATFORM
  std::string display;        // DISPLAY
  std::string waylandDisplay; // WAYLAND_DISPLAY
};

// `variable` gives nullptr for a variable that is not set.
DisplayRequest ReadDisplayRequest(const std::function<const char*(const char*)>& variable);

// The one line told when no display opens. `qtSaid` is everything Qt said
// while trying, one message a line: it names a platform plugin that is not
// installed and the ones that are, or gives the platform's own reason for
// not reaching the display.
std::string NoDisplayMessage(const DisplayRequest& asked, std::string_view qtSaid);

class DisplayGuard {
public:
  // Make it before the program's own platform choice changes the
  // environment, so that the line names what the player set.
  DisplayGuard();
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;
};

} // namespace falbrik
