#pragma once
// One widget that draws a grid of filled squares (the board or the preview)
// from the engine's SquareGrid. Sync() schedules a repaint of exactly the
// squares it is told changed; nothing else is redrawn.

#include <QWidget>

#include <cstdint>
#include <span>
#include <vector>

#include "state/square_grid.h"
#include "ui/twips.h"

namespace falbrik {

class SquareField : public QWidget {
public:
  // squares: the place of each square of the grid, in twips of the parent.
  // The widget covers their bounding rectangle.
  SquareField(QWidget* parent, const SquareGrid& grid, const std::vector<TwipRect>& squares);

  // Schedules the changed squares (SquareGrid::TakeChanges) for repainting.
  void Sync(std::span<const std::int16_t> changed);

  // Counters for measuring: squares scheduled by Sync() and squares drawn.
  long long squaresScheduled() const { return scheduled_; }
  long long squaresPainted() const { return painted_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void UpdateOpacity();

  const SquareGrid& grid_;
  std::vector<QRect> rects_;  // in this widget's pixels
  std::vector<Square> shown_; // each square as last scheduled
  long long scheduled_ = 0;
  long long painted_ = 0;
};

} // namespace falbrik
