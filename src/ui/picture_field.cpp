/*
 * Scales the picture to the widget's whole rectangle at each paint, clipped to the region being
 * repainted.
 */
#include "ui/picture_field.h"

#include <QPaintEvent>
#include <QPainter>

#include <utility>

namespace falbrik {

PictureField::PictureField(QWidget* parent, QPixmap picture) : QWidget(parent), picture_(std::move(picture)) {
  // Qt skips erasing behind an opaque widget, so a null or see-through picture must not claim it.
  setAttribute(Qt::WA_OpaquePaintEvent, !picture_.isNull() && !picture_.hasAlphaChannel());
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void PictureField::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.drawPixmap(rect(), picture_);
}

} // namespace falbrik
