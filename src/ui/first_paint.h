#pragma once
// Running something when a window first appears on the screen: at the first
// paint of the window or of any control on it.

#include <functional>

class QWidget;

namespace falbrik {

// Calls `action` once, as the first paint event for `window` (or any widget
// inside it) arrives, before that paint is done. Nothing happens if the
// window goes before it is painted.
void OnFirstPaint(QWidget& window, std::function<void()> action);

// Calls `action` once, in the event loop right after the window's first
// paint: for work that should not hold up the window's appearance.
void AfterFirstPaint(QWidget& window, std::function<void()> action);

} // namespace falbrik
