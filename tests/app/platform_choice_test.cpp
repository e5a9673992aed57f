// Which Qt platform the program asks for, over a table of environments.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/platform_choice.h"

namespace falbrik {
namespace {

// Runs ChoosePlatform and ChooseSocketDrawing over tables of environments, each handed in as a
// lookup function, so the process's own variables are never changed. A non-empty QT_QPA_PLATFORM
// gives an empty answer, which leaves the player's choice standing. Otherwise a Wayland session
// gives "xcb" when DISPLAY is filled and "wayland" when it is not, and without Wayland the answer
// is empty.
TEST(PlatformChoice, XcbOnWaylandWithXWaylandWaylandWithoutItAndThePlayersChoiceAlways) {
  using Environment = std::map<std::string, std::string>;
  const struct {
    const char* name;
    Environment variables;
    const char* platform;
  } cases[] = {
      {"Wayland with XWayland", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, "xcb"},
      {"an empty choice is no choice",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", ""}},
       "xcb"},
      {"the player's choice wins",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}},
       ""},
      {"the player's offscreen wins",
       {{"WAYLAND_DISPLAY", "w"}, {"DISPLAY", ":1"}, {"QT_QPA_PLATFORM", "offscreen"}},
       ""},
      {"Wayland without XWayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, "wayland"},
      {"Wayland with an empty DISPLAY", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ""}}, "wayland"},
      {"Wayland alone, the player's xcb wins", {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "xcb"}}, ""},
      {"Wayland alone, an empty choice is no choice",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", ""}},
       "wayland"},
      {"plain X11", {{"DISPLAY", ":0"}}, ""},
      {"an empty WAYLAND_DISPLAY is X11", {{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ":0"}}, ""},
      {"no display at all", {}, ""},
  };
  for (const auto& c : cases) {
    const auto lookup = [&](const char* variable) -> const char* {
      const auto found = c.variables.find(variable);
      // Null for a missing variable and "" for an empty one, as getenv does, so rows can tell the
      // two apart. The pointer stays good because the table outlives the call.
      return found == c.variables.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(ChoosePlatform(lookup), c.platform) << c.name;
  }
}

// Being set is what counts, not the value: "", "0" and "1" all turn socket drawing off, and only
// null turns it on.
TEST(PlatformChoice, DrawingGoesOverTheConnectionUnlessThePlayerSaidHowAlready) {
  const struct {
    const char* name;
    const char* noSharedMemory; // QT_XCB_NO_MITSHM, nullptr for unset
    bool socketDrawing;
  } cases[] = {
      {"unset", nullptr, true},
      {"set by the player", "1", false},
      {"set empty: Qt already draws without shared memory", "", false},
      {"set to 0: Qt still reads it as set", "0", false},
  };
  for (const auto& c : cases) {
    const auto lookup = [&](const char* variable) -> const char* {
      // Any other name reads as unset.
      return std::string(variable) == "QT_XCB_NO_MITSHM" ? c.noSharedMemory : nullptr;
    };
    EXPECT_EQ(ChooseSocketDrawing(lookup), c.socketDrawing) << c.name;
  }
}

} // namespace
} // namespace falbrik
