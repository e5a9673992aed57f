#include "ui/square_field.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "state/colour.h"
#include "ui/device_pixels.h"

namespace falbrik {

namespace {

QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

} // namespace

SquareField::SquareField(QWidget* parent, const SquareGrid& grid, const std::vector<TwipRect>& squares)
    : QWidget(parent),
      grid_(grid) {
  setFocusPolicy(Qt::NoFocus);
  QRect bounds;
  for (const TwipRect& square : squares) bounds = bounds.united(ToPixels(square));
  setGeometry(bounds);
  rects_.reserve(squares.size());
  for (const TwipRect& square : squares) rects_.push_back(ToPixels(square).translated(-bounds.topLeft()));
  for (int k = 0; k < grid_.size(); ++k) shown_.push_back(grid_.at(k));
  UpdateOpacity();
}

// While every square is shown and solid they cover the whole widget, and Qt
// need not paint what lies behind it first.
void SquareField::UpdateOpacity() {
  bool covered = true;
  for (int k = 0; k < grid_.size() && covered; ++k) covered = grid_.at(k).visible && grid_.at(k).solid;
  setAttribute(Qt::WA_OpaquePaintEvent, covered);
}

void SquareField::Sync(std::span<const std::int16_t> changed) {
  if (changed.empty()) return;
  for (std::int16_t k : changed) {
    if (k >= static_cast<int>(rects_.size())) continue;
    const Square& now = grid_.at(k);
    Square& before = shown_[k];
    // A new fill colour alone leaves the border, which the neighbours
    // share, as it is: only the inside is redrawn, and no neighbour with it.
    const bool fillOnly = now.border == before.border && now.solid && before.solid && now.visible && before.visible;
    update(fillOnly ? rects_[k].adjusted(1, 1, -1, -1) : rects_[k]);
    before = now;
  }
  scheduled_ += static_cast<long long>(changed.size());
  UpdateOpacity();
}

void SquareField::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  DevicePainting device(painter);
  const QRegion& region = event->region();
  const int count = std::min(grid_.size(), static_cast<int>(rects_.size()));
  // In index order, so that a later square's border lies over the edge it
  // shares with an earlier one.
  for (int k = 0; k < count; ++k) {
    const QRect& rect = rects_[k];
    const Square& square = grid_.at(k);
    if (!square.visible || !region.intersects(rect)) continue;
    if (square.solid) device.Fill(rect, ToQColor(square.fill));
    device.Outline(rect, ToQColor(square.border));
    ++painted_;
  }
}

} // namespace falbrik
