#pragma once
// Pictures of a window as the screen shows it, at the scale the test runs
// at: what the repaints so far left in the window's backing store, and the
// same window painted afresh all over.

#include <QImage>
#include <QWidget>

#include <string>

namespace falbrik {

// Runs the repaints scheduled so far, and nothing else: no timer ticks.
void FlushRepaints();

// Shows `window` and waits until it is on the (offscreen) screen. Its timers
// may tick meanwhile, but never afterwards: from here on only the test
// moves things, as nothing else runs the event loop.
void ShowStill(QWidget& window);

// The window's device pixels as its repaints so far have left them.
QImage ShownPicture(QWidget& window);

// Checks that the window as repainted so far is pixel for pixel the window
// rendered afresh. On a difference, both pictures are saved beside the test
// program, named after `step`.
void ExpectRepaintedLikeFresh(QWidget& window, const std::string& step);

// The scale the window is drawn at: device pixels per design pixel.
double ScaleOf(const QWidget& window);

// Saves a picture of the window for a person to look at, named after
// `name` and the scale, in the screenshot folder.
void SaveLook(QWidget& window, const std::string& name);

} // namespace falbrik
