#include "ui/shapes.h"

#include <QPainter>

namespace falbrik {

ShapeBox::ShapeBox(QWidget* parent, QColor fill, QColor border, int borderWidth)
    : QWidget(parent), fill_(fill), border_(border), borderWidth_(borderWidth) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent, fill_.isValid() && fill_.alpha() == 255);
}

void ShapeBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect all = rect();
  if (borderWidth_ > 0) painter.fillRect(all, border_);
  const QRect inside = all.adjusted(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
  if (fill_.isValid() && inside.isValid()) painter.fillRect(inside, fill_);
}

CaptionFrame::CaptionFrame(QWidget* parent, const QString& caption, QColor fill, QColor captionColour,
                           const QFont& font)
    : QWidget(parent), caption_(caption), fill_(fill), captionColour_(captionColour) {
  setFocusPolicy(Qt::NoFocus);
  setFont(font);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptionFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), fill_);
  const QFontMetrics metrics(font());
  const int lineY = metrics.height() / 2;
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(QRect(0, lineY, width() - 1, height() - lineY - 1));
  const int textWidth = metrics.horizontalAdvance(caption_);
  const QRect captionRect(6, 0, textWidth + 4, metrics.height());
  painter.fillRect(captionRect, fill_);
  painter.setPen(captionColour_);
  painter.drawText(captionRect, Qt::AlignCenter, caption_);
}

} // namespace falbrik
