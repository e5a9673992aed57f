/*
 * Applies name, precision and interval to the caller's timer; starting and connecting it stay with
 * the caller.
 */
#include "ui/precise_timer.h"

namespace falbrik {

void SetUpPreciseTimer(QTimer& timer, std::chrono::milliseconds interval, const char* name) {
  if (name != nullptr) timer.setObjectName(QString::fromLatin1(name));
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(interval);
}

} // namespace falbrik
