#include "ui/window_setup.h"

#include <QGuiApplication>
#include <QScreen>

namespace falbrik {

void SetUpScreenWindow(QWidget& window, const QString& title, int widthTwips, int heightTwips, Qt::WindowType kind) {
  window.setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  window.setWindowTitle(title);
  window.setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // The client area is what the player sees as the window: it is placed
  // itself (setGeometry, not move), so a window manager keeps it where asked
  // and draws its frame around it, instead of adding the title bar below.
  QRect client(QPoint(), window.size());
  client.moveCenter(screen->availableGeometry().center());
  window.setGeometry(client);
}

void StyleLabel(QLabel& label, const LabelLook& look, const TwipRect& place, const QString& text) {
  label.setFocusPolicy(Qt::NoFocus);
  label.setTextFormat(Qt::PlainText);
  label.setFont(look.font);
  label.setAlignment(look.align);
  QPalette palette = label.palette();
  if (look.text.isValid()) {
    palette.setColor(QPalette::Active, QPalette::WindowText, look.text);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, look.text);
  }
  if (look.background.isValid()) palette.setColor(QPalette::Window, look.background);
  label.setPalette(palette);
  label.setAutoFillBackground(look.background.isValid());
  // A framed label would otherwise push its text in by half an "x" from
  // the aligned edges, wrapping captions early and cutting off their
  // bottom line; the design counts from the border.
  label.setIndent(0);
  if (look.border) {
    label.setFrameShape(QFrame::Box);
    label.setFrameShadow(QFrame::Plain);
    label.setLineWidth(1);
  }
  label.setGeometry(ToPixels(place));
  label.setText(text);
}

} // namespace falbrik
