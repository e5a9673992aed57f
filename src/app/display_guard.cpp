/*
 * Swaps Qt's message handler for one that stores messages while the application object is made.
 * The constructor notes the display variables and installs HoldMessage; a fatal message makes it
 * join all that was held into one text, have NoDisplayMessage boil that down to a line, and end
 * the process. Without a fatal message, the destructor puts the old handler back and replays the
 * held messages in order.
 */
#include "app/display_guard.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace falbrik {

namespace {

// Owns copies, since the context's pointers need not outlive the handler's call and the message
// may be replayed later.
struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

// Qt takes a plain function as its handler, with no place for an object, so the guard and
// HoldMessage share these. They hold the state of one guard at a time.
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> held;
DisplayRequest askedAtStart;

// The text between `opening` and the next `closing` after it, or empty.
std::string_view Between(std::string_view text, std::string_view opening, std::string_view closing) {
  const auto start = text.find(opening);
  if (start == std::string_view::npos) return {};
  const std::string_view rest = text.substr(start + opening.size());
  // With no closing mark, find gives npos and everything up to the end is returned.
  return rest.substr(0, rest.find(closing));
}

// Qt's loader says this of a plugin it has no file for; of one it found but
// could not start, the plugin itself says why.
constexpr std::string_view kNotFound = "Could not find the Qt platform plugin \"";
constexpr std::string_view kLoaderCategory = "qt.qpa.plugin";

// DISPLAY is told even when unset, so the list is never empty and never ends in a comma:
// "WAYLAND_DISPLAY=wayland-0, DISPLAY is not set".
std::string Asked(const DisplayRequest& asked) {
  std::string text;
  if (!asked.platform.empty()) text += "QT_QPA_PLATFORM=" + asked.platform + ", ";
  if (!asked.waylandDisplay.empty()) text += "WAYLAND_DISPLAY=" + asked.waylandDisplay + ", ";
  text += asked.display.empty() ? std::string("DISPLAY is not set") : "DISPLAY=" + asked.display;
  return text;
}

// The player's own platform comes first: a package is suggested only when the plugin was not asked
// for by name.
std::string MissingPluginAdvice(const DisplayRequest& asked, std::string_view plugin) {
  if (!asked.platform.empty()) return "set QT_QPA_PLATFORM to one that is, or leave it unset";
  if (plugin == "wayland") return "install qt6-wayland, or set DISPLAY to play through XWayland";
  if (plugin == "xcb") return "install qt6-qpa-plugins";
  return "reinstall Qt's platform plugins";
}

// Qt's reason from the plugin that could not reach its display: its first
// line that is not the loader's paragraph.
std::string_view PlatformReason(std::string_view qtSaid) {
  while (!qtSaid.empty()) {
    const std::string_view line = qtSaid.substr(0, qtSaid.find('\n'));
    // The last line has no line end to skip: for "abc", line.size() + 1 is 4 but only 3 characters
    // are left, and removing more than there are is undefined.
    qtSaid.remove_prefix(std::min(qtSaid.size(), line.size() + 1));
    if (line.empty() || line.starts_with(kLoaderCategory) || line.starts_with("This application failed") ||
        line.starts_with("Available platform plugins") || line.starts_with("Reinstalling"))
      continue;
    return line;
  }
  return {};
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Qt aborts once the handler returns from a fatal message, so the process has to end in here to
  // keep status 1.
  if (type == QtFatalMsg) {
    std::string qtSaid;
    for (const HeldMessage& message : held) {
      // The handler gets the category apart from the text; PlatformReason needs it in front to
      // tell the loader's lines from a plugin's.
      if (message.category == kLoaderCategory) qtSaid += message.category + ": ";
      qtSaid += message.text.toStdString() + "\n";
    }
    qtSaid += text.toStdString();
    const std::string line = NoDisplayMessage(askedAtStart, qtSaid);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  held.push_back({type, context.category != nullptr ? context.category : "", text});
}

} // namespace

DisplayRequest ReadDisplayRequest(const std::function<const char*(const char*)>& variable) {
  const auto read = [&](const char* name) {
    const char* value = variable(name);
    return std::string(value != nullptr ? value : "");
  };
  return {.platform = read("QT_QPA_PLATFORM"), .display = read("DISPLAY"), .waylandDisplay = read("WAYLAND_DISPLAY")};
}

std::string NoDisplayMessage(const DisplayRequest& asked, std::string_view qtSaid) {
  const std::string_view missing = Between(qtSaid, kNotFound, "\"");
  // Tests for the sentence itself, because `missing` is also empty when the quoted name is.
  if (qtSaid.find(kNotFound) != std::string_view::npos) {
    std::string_view available = Between(qtSaid, "Available platform plugins are: ", "\n");
    // The list ends its sentence: "offscreen, xcb." becomes "offscreen, xcb" before it goes inside
    // the brackets.
    if (available.ends_with('.')) available.remove_suffix(1);
    return "falbrik: no display could be opened: Qt's platform plugin \"" + std::string(missing) +
           "\" is not available (" + Asked(asked) +
           (available.empty() ? std::string("; Qt has none") : "; Qt has " + std::string(available)) + "); " +
           MissingPluginAdvice(asked, missing) + "\n";
  }
  // A platform set by the player rules this out, since it may need neither variable; Asked then
  // shows what was set.
  const bool noDisplay = asked.platform.empty() && asked.display.empty() && asked.waylandDisplay.empty();
  const std::string_view reason = PlatformReason(qtSaid);
  const std::string why = noDisplay        ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                          : reason.empty() ? Asked(asked)
                                           : Asked(asked) + ": " + std::string(reason);
  return "falbrik: no display could be opened (" + why +
         "); start it from a desktop session, or with a virtual display: xvfb-run falbrik\n";
}

DisplayGuard::DisplayGuard() {
  // Read before the handler goes in, because HoldMessage uses it as soon as a fatal message comes.
  askedAtStart = ReadDisplayRequest([](const char* name) -> const char* { return std::getenv(name); });
  previousHandler = qInstallMessageHandler(HoldMessage);
}

DisplayGuard::~DisplayGuard() {
  // Restored before the replay, so that a message logged meanwhile does not grow `held` under the
  // loop.
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage& message : held) {
    // Only the category was kept, so file, line and function go out empty; its pointer stays good
    // because `held` is cleared after the loop.
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
    previousHandler(message.type, context, message.text);
  }
  held.clear();
}

} // namespace falbrik
