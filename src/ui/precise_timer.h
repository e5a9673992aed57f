#pragma once
// The one way the screens set up a timer. Qt's coarse timers run a few per
// cent fast, jitter by tens of milliseconds and slow a 1 ms timer to a crawl;
// the game's speed, the intro and the blinks are the timers' real rates.

#include <QTimer>

#include <chrono>

namespace falbrik {

// Gives `timer` precise timing and the interval; a non-null `name` becomes
// its objectName, by which tests find it. The timer is left stopped.
void SetUpPreciseTimer(QTimer& timer, std::chrono::milliseconds interval, const char* name = nullptr);

} // namespace falbrik
