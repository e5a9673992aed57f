#include "screens/title/intro_field.h"

#include <QPaintEvent>
#include <QPainter>

#include "engine/pieces.h"
#include "screens/title/logo.h"
#include "ui/device_pixels.h"
#include "ui/twips.h"

namespace falbrik {

namespace {

const QColor kBackground(255, 0, 0);

QRect SquareRect(const IntroPositions& positions, int i) {
  return ToPixels({kSquareLeft[i], positions.squareTop[i], kIntroSquareSize, kIntroSquareSize});
}

QRect CreditRect(const IntroPositions& positions, int i) {
  return ToPixels({positions.creditLeft[i], positions.creditTop[i], kCredits[i].width, kCreditHeight});
}

// A white square with the default one-pixel black outline inside its edge.
void PaintSquare(DevicePainting& device, const QRect& square, const QColor& fill = Qt::white) {
  device.Fill(square, fill);
  device.Outline(square, Qt::black);
}

QColor LogoColour(const LogoSquare& square) {
  const Colour colour = PieceColour(square.type);
  return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

} // namespace

IntroField::IntroField(QWidget& window) : QWidget(&window) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(window.rect());
  for (int i = 0; i < kIntroSquareCount; ++i) squaresDrawn_[i] = SquareRect(positions_, i);
  for (int i = 0; i < kCreditCount; ++i) creditsDrawn_[i] = CreditRect(positions_, i);
}

void IntroField::Show(const IntroPositions& positions) {
  positions_ = positions;
  for (int i = 0; i < kIntroSquareCount; ++i) ScheduleMoved(squaresDrawn_[i], SquareRect(positions_, i));
  for (int i = 0; i < kCreditCount; ++i) ScheduleMoved(creditsDrawn_[i], CreditRect(positions_, i));
}

// Things move straight down or straight right, so the old and the new place
// together make one small rectangle. Places wholly outside the widget (the
// credits above the window, or past its right edge) schedule nothing.
void IntroField::ScheduleMoved(QRect& drawn, const QRect& now) {
  if (now == drawn) return;
  const QRect dirty = drawn.united(now) & rect();
  drawn = now;
  if (dirty.isEmpty()) return;
  ++repaintsScheduled_;
  update(dirty);
}

void IntroField::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  {
    DevicePainting device(painter);
    device.Fill(dirty, kBackground);
    for (const LogoSquare& square : LogoSquares()) {
      const QRect place = ToPixels({square.left, square.top, kLogoSquareSize, kLogoSquareSize});
      if (place.intersects(dirty)) PaintSquare(device, place, LogoColour(square));
    }
    for (const QRect& square : squaresDrawn_) {
      if (square.intersects(dirty)) PaintSquare(device, square);
    }
  }
  painter.setPen(Qt::white);
  painter.setFont(font());
  for (int i = 0; i < kCreditCount; ++i) {
    const QRect& place = creditsDrawn_[i];
    if (!place.intersects(dirty)) continue;
    painter.save();
    // Cut to the credit's own pixels, as a label's caption is.
    DevicePainting(painter).ClipTo(place);
    painter.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromUtf8(kCredits[i].caption.data(), static_cast<qsizetype>(kCredits[i].caption.size())));
    painter.restore();
  }
}

} // namespace falbrik
