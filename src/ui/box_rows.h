#pragma once
// The painted decoration of a window as a table: filled boxes and thin lines
// (a box one pixel wide or high), from back to front.

#include <QColor>
#include <QWidget>

#include <span>

#include "ui/twips.h"

namespace falbrik {

struct BoxRow {
  TwipRect place;
  QColor fill; // an invalid colour (kNone) for none
  QColor border;
  int borderPixels;
};

// Puts one ShapeBox on `window` for each row, in the table's order.
void BuildBoxes(QWidget& window, std::span<const BoxRow> rows);

} // namespace falbrik
