#pragma once
// The real program on a real X display: starting it, finding its windows,
// typing on them with xdotool, and screenshots of the whole screen.

#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace falbrik::e2e {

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

// Gives the window the keyboard focus, then types the keys (xdotool names,
// such as "Return", "ctrl+x", "Down").
void TypeKeys(const XWindow& window, const QStringList& keys, int delayMs = 20);

// Clicks the left mouse button at (x, y) pixels inside the window.
void ClickAt(const XWindow& window, int x, int y);

// Saves a picture of the whole screen as FALBRIK_SCREENSHOTS/name (or in
// the working folder).
void Screenshot(const QString& name);

} // namespace falbrik::e2e
