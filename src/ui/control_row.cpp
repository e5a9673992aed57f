/*
 * Applies a table row's name, caption and place to an existing label or button, converting twips
 * for the button here.
 */
#include "ui/control_row.h"

namespace falbrik {

void StyleLabelRow(QLabel& label, const ControlRow& row, const LabelLook& look) {
  label.setObjectName(row.name);
  StyleLabel(label, look, row.place, row.caption);
}

void PlaceButtonRow(QAbstractButton& button, const ControlRow& row) {
  button.setObjectName(row.name);
  button.setText(row.caption);
  button.setGeometry(ToPixels(row.place));
}

} // namespace falbrik
