#pragma once
// Qt ends a program that cannot open its display with an abort (status 134)
// and a paragraph about platform plugins. While the application object is
// being made, DisplayGuard holds Qt's messages back: when the platform
// cannot start, one line says that no display could be opened and how to
// run on one, and the program ends with status 1; otherwise the held
// messages go out as they would have.

#include <functional>
#include <string>

namespace falbrik {

// The one line told when no display opens, naming the display asked for
// (`variable` gives nullptr for a variable that is not set).
std::string NoDisplayMessage(const std::function<const char*(const char*)>& variable);

class DisplayGuard {
public:
  DisplayGuard();
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;
};

} // namespace falbrik
