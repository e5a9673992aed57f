/*
 * Creates the boxes in row order, because Qt stacks later siblings above earlier ones.
 */
#include "ui/box_rows.h"

#include "ui/shapes.h"

namespace falbrik {

void BuildBoxes(QWidget& window, std::span<const BoxRow> rows) {
  for (const BoxRow& row : rows)
    (new ShapeBox(&window, row.fill, row.border, row.borderPixels))->setGeometry(ToPixels(row.place));
}

} // namespace falbrik
