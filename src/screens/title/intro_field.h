#pragma once
// The painted ground of the title window: the red background, the logo, the
// six large squares and the four credit lines. One widget draws them all, so
// that a step of the intro repaints only the pixels that something left or
// entered, and a step that moves nothing by a whole pixel repaints nothing.

#include <QRect>
#include <QWidget>

#include <array>

#include "screens/title/intro_animation.h"

namespace falbrik {

class IntroField final : public QWidget {
public:
  // Covers the whole client area of `window`, beneath its other controls.
  explicit IntroField(QWidget& window);

  const IntroPositions& positions() const { return positions_; }

  // One tmrINTRO step over the run-long counters; true when anything moved.
  bool Step(TitleVars& run);

  // For measuring: how many rectangles were scheduled for repainting.
  long long repaintsScheduled() const { return repaintsScheduled_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void ScheduleMoved(QRect& drawn, const QRect& now);

  IntroPositions positions_;
  std::array<QRect, kIntroSquareCount> squaresDrawn_;
  std::array<QRect, kCreditCount> creditsDrawn_;
  long long repaintsScheduled_ = 0;
};

} // namespace falbrik
