// The one line told when no display opens, over what the player set and
// what Qt said while trying (Qt 6's own texts, as the program meets them).
#include <gtest/gtest.h>

#include <string>

#include "app/display_guard.h"

namespace falbrik {
namespace {

// Checks the one line NoDisplayMessage builds from a DisplayRequest and the text Qt printed while
// it tried. A table pairs settings and Qt output with the exact line expected, and a loop compares
// them row by row; a second test fills the request through ReadDisplayRequest instead. The
// expected lines take two shapes: the settings in parentheses, with Qt's reason if there is one to
// tell, then the advice in kDesktop; or a missing plugin by name, the plugins Qt has, and what to
// install or set.
constexpr const char* kNoPlugin =
    "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
    "application may fix this problem.\n\nAvailable platform plugins are: offscreen, xcb.\n";
// Begins with the closing parenthesis, so an expected line that ends in it must leave its own
// parenthesis open.
constexpr const char* kDesktop = "); start it from a desktop session, or with a virtual display: xvfb-run falbrik\n";

// The advice for a missing plugin depends on who chose it. With QT_QPA_PLATFORM set, as for
// "bogus", the player is told to change or unset it; with it empty, the line names a package,
// qt6-wayland or qt6-qpa-plugins. Installed wayland advice therefore gives way when the player
// asked for wayland by name.
TEST(NoDisplayMessage, NamesWhatIsMissingAndWhatToDo) {
  const struct {
    const char* name;
    DisplayRequest asked;
    // The plugin list is read from this text: "offscreen, xcb" comes from kNoPlugin, and the X11
    // row, whose text has no list, expects "Qt has none". With no display set, Qt's connection
    // failure is left out of the line.
    std::string qtSaid;
    std::string line;
  } cases[] = {
      {"nothing set",
       {.platform = "", .display = "", .waylandDisplay = ""},
       std::string("qt.qpa.xcb: could not connect to display \n") + kNoPlugin,
       std::string("falbrik: no display could be opened (neither DISPLAY nor WAYLAND_DISPLAY is set") + kDesktop},
      {"an X display that is not there",
       {.platform = "", .display = ":97", .waylandDisplay = ""},
       std::string("could not connect to display :97\n") + kNoPlugin,
       std::string("falbrik: no display could be opened (DISPLAY=:97: could not connect to display :97") + kDesktop},
      {"a Wayland display that is not there",
       {.platform = "", .display = "", .waylandDisplay = "wayland-97"},
       std::string("Failed to create wl_display (No such file or directory)\n") + kNoPlugin,
       std::string("falbrik: no display could be opened (WAYLAND_DISPLAY=wayland-97, DISPLAY is not set: "
                   "Failed to create wl_display (No such file or directory)") +
           kDesktop},
      {"a reason Qt did not give",
       {.platform = "xcb", .display = ":97", .waylandDisplay = ""},
       kNoPlugin,
       std::string("falbrik: no display could be opened (QT_QPA_PLATFORM=xcb, DISPLAY=:97") + kDesktop},
      {"Wayland without its plugin",
       {.platform = "", .display = "", .waylandDisplay = "wayland-0"},
       std::string("qt.qpa.plugin: Could not find the Qt platform plugin \"wayland\" in \"\"\n") + kNoPlugin,
       "falbrik: no display could be opened: Qt's platform plugin \"wayland\" is not available (WAYLAND_DISPLAY="
       "wayland-0, DISPLAY is not set; Qt has offscreen, xcb); install qt6-wayland, or set DISPLAY to play through "
       "XWayland\n"},
      {"X11 without its plugin",
       {.platform = "", .display = ":0", .waylandDisplay = ""},
       "qt.qpa.plugin: Could not find the Qt platform plugin \"xcb\" in \"\"\nThis application failed to start "
       "because no Qt platform plugin could be initialized. Reinstalling the application may fix this problem.\n",
       "falbrik: no display could be opened: Qt's platform plugin \"xcb\" is not available (DISPLAY=:0; Qt has "
       "none); install qt6-qpa-plugins\n"},
      {"a platform of the player's that Qt has not",
       {.platform = "bogus", .display = ":0", .waylandDisplay = ""},
       std::string("qt.qpa.plugin: Could not find the Qt platform plugin \"bogus\" in \"\"\n") + kNoPlugin,
       "falbrik: no display could be opened: Qt's platform plugin \"bogus\" is not available (QT_QPA_PLATFORM=bogus, "
       "DISPLAY=:0; Qt has offscreen, xcb); set QT_QPA_PLATFORM to one that is, or leave it unset\n"},
      {"the player's wayland, not installed, with XWayland there",
       {.platform = "wayland", .display = ":0", .waylandDisplay = "wayland-0"},
       std::string("qt.qpa.plugin: Could not find the Qt platform plugin \"wayland\" in \"\"\n") + kNoPlugin,
       "falbrik: no display could be opened: Qt's platform plugin \"wayland\" is not available (QT_QPA_PLATFORM="
       "wayland, WAYLAND_DISPLAY=wayland-0, DISPLAY=:0; Qt has offscreen, xcb); set QT_QPA_PLATFORM to one that is, "
       "or leave it unset\n"},
  };
  // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
  for (const auto& c : cases) EXPECT_EQ(NoDisplayMessage(c.asked, c.qtSaid), c.line) << c.name;
}

TEST(NoDisplayMessage, EmptyVariablesAreNotSet) {
  // Empty text, not null: the variable exists but holds nothing.
  const auto empty = [](const char*) -> const char* { return ""; };
  const DisplayRequest asked = ReadDisplayRequest(empty);
  EXPECT_EQ(NoDisplayMessage(asked, kNoPlugin),
            std::string("falbrik: no display could be opened (neither DISPLAY nor WAYLAND_DISPLAY is set") + kDesktop);
}

} // namespace
} // namespace falbrik
