#pragma once
// The painted ground of the title window: the red background, the logo, the
// six large squares and the four credit lines, where the title screen's
// intro has put them. One widget draws them all, so that a step of the intro
// repaints only the pixels that something left or entered, and a step that
// moves nothing by a whole pixel repaints nothing.

#include <QRect>
#include <QWidget>

#include <array>

#include "screens/title/intro_animation.h"

namespace falbrik {

class IntroField final : public QWidget {
public:
  // Covers the whole client area of `window`, beneath its other controls.
  explicit IntroField(QWidget& window);

  // Where the things shown stand: at their start until told otherwise.
  const IntroPositions& positions() const { return positions_; }

  // Shows the squares and credits at these places.
  void Show(const IntroPositions& positions);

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
