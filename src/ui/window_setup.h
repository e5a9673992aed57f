#pragma once
// Shared set-up of screen windows and their labels: fixed size, title bar
// without buttons, centred; labels that show their text as written.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "ui/twips.h"

namespace falbrik {

// Makes `window` a fixed-size screen window of the client size given in
// twips, with a title bar that offers no buttons, centred on its screen.
// `kind` is Qt::Window, or Qt::Tool for a window kept out of the task bar.
void SetUpScreenWindow(QWidget& window, const QString& title, int widthTwips, int heightTwips,
                       Qt::WindowType kind = Qt::Window);

// How a label looks. An invalid background leaves it transparent.
struct LabelLook {
  QFont font;
  QColor text;
  QColor background;
  bool border = false;
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
};

// Gives the label its look, its place in twips and its text as plain text;
// it never takes the keyboard focus.
void StyleLabel(QLabel& label, const LabelLook& look, const TwipRect& place, const QString& text);

} // namespace falbrik
