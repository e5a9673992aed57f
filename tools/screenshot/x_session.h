#pragma once
// The real program on a real X display: finding its windows, typing on them
// and clicking them with xdotool, reading their properties with xprop. The
// end-to-end tests and falbrik-screenshot drive the program with it.

#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace falbrik::xdrive {

// A window of ours that is mapped, with its size in pixels.
struct XWindow {
  QString id;
  QSize size;
};

// Runs xdotool; its standard output, trimmed, or nothing when it failed.
std::optional<QString> Xdotool(const QStringList& arguments);

// The visible window titled exactly `title` whose size is `size` (any size
// when it is invalid), waiting up to `patience` for it to appear.
std::optional<XWindow> WaitForWindow(const QString& title, QSize size, std::chrono::milliseconds patience);

// True when no visible window titled `title` has that size.
bool WindowGone(const QString& title, QSize size);

// A box titled `title`, told from a screen of the same title by its size:
// the visible window with that title whose size is not `besides`.
std::optional<XWindow> WaitForBox(const QString& title, QSize besides, std::chrono::milliseconds patience);
bool BoxGone(const QString& title, QSize besides);

// Gives the window the keyboard focus, then types the keys (xdotool names,
// such as "Return", "ctrl+x", "Down").
void TypeKeys(const XWindow& window, const QStringList& keys, int delayMs = 20);

// True when a window manager runs on the display (the test was started
// with FALBRIK_E2E_WM set).
bool UnderWindowManager();

// True once `window` holds the keyboard focus, within `patience`.
bool WaitForFocus(const XWindow& window, std::chrono::milliseconds patience);

// Types the keys to whichever window holds the focus, as a keyboard does.
void TypeToFocused(const QStringList& keys, int delayMs = 20);

// Where the window's client area lies on the screen.
QRect ClientArea(const XWindow& window);

// The window's property as xprop prints it after the name ("= ..." or
// ":\n..."), or nothing when the window has no such property.
std::optional<QString> Property(const XWindow& window, const QString& name);

// Clicks the left mouse button at (x, y) pixels inside the window.
void ClickAt(const XWindow& window, int x, int y);

} // namespace falbrik::xdrive
