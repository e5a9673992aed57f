#pragma once
// One control of a window's design, as the layout tables list them: the
// name the program knows it by, its caption and its place in twips. Every
// screen's layout builds its labels and buttons from rows of this kind, with
// whatever look the screen gives them beside it.

#include <QAbstractButton>
#include <QLabel>
#include <QString>

#include "ui/twips.h"
#include "ui/window_setup.h"

namespace falbrik {

struct ControlRow {
  QString name;    // the objectName; empty for a caption the program never touches
  QString caption; // as designed
  TwipRect place;
};

// Names the label and gives it its look, its place and its caption.
void StyleLabelRow(QLabel& label, const ControlRow& row, const LabelLook& look);

// Names the button and gives it its caption and its place.
void PlaceButtonRow(QAbstractButton& button, const ControlRow& row);

} // namespace falbrik
