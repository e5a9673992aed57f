/*
 * Paints both decorations through DevicePainting, fill first and outline after, and tells Qt when
 * a widget covers its whole area.
 */
#include "ui/shapes.h"

#include <QPainter>

#include "ui/device_pixels.h"
#include "ui/palette.h"

namespace falbrik {

ShapeBox::ShapeBox(QWidget* parent, QColor fill, QColor border, int borderWidth)
    : QWidget(parent),
      fill_(fill),
      border_(border),
      borderWidth_(borderWidth) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Qt does not paint the parent behind an opaque widget, so only a solid fill may claim this;
  // with no fill or an alpha of 128 the parent has to show through.
  setAttribute(Qt::WA_OpaquePaintEvent, fill_.isValid() && fill_.alpha() == 255);
}

void ShapeBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DevicePainting device(painter);
  const QRect inside = rect().adjusted(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
  // A thin line has no inside: a box 100 by 1 with borderWidth 1 leaves a height of -1, and only
  // the outline is drawn.
  if (inside.isValid()) device.Fill(inside, fill_);
  device.Outline(rect(), border_, borderWidth_);
}

CaptionFrame::CaptionFrame(QWidget* parent, const QString& caption, QColor fill, QColor captionColour,
                           const QFont& font)
    : QWidget(parent),
      caption_(caption),
      fill_(fill),
      captionColour_(captionColour) {
  setFocusPolicy(Qt::NoFocus);
  setFont(font);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptionFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  // The top edge runs through the caption's middle: a font 16 high puts it at 8.
  const int lineY = metrics.height() / 2;
  const QRect captionRect(6, 0, metrics.horizontalAdvance(caption_) + 4, metrics.height());
  {
    DevicePainting device(painter);
    device.Fill(rect(), fill_);
    device.Outline(QRect(0, lineY, width(), height() - lineY), kGrey);
    // Wipes the border behind the caption, so it must follow the outline and precede the text.
    device.Fill(captionRect, fill_);
  }
  painter.setPen(captionColour_);
  painter.drawText(captionRect, Qt::AlignCenter, caption_);
}

} // namespace falbrik
