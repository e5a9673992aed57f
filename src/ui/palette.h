#pragma once
// The plain colours of the screens' designs, shared by their layout tables.
// (White is kPlainWhite here: kWhite names the board's empty-cell colour.)

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace falbrik {

inline const QColor kNone; // no fill: what lies behind shows through
inline const QColor kBlack(0, 0, 0);
inline const QColor kPlainWhite(255, 255, 255);
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 255, 0);
inline const QColor kYellow(255, 255, 0);
inline const QColor kCyan(0, 255, 255);
inline const QColor kGrey(128, 128, 128);
inline const QColor kSilver(192, 192, 192);

// The platform's own label colours, for labels whose design gives none. They
// come from the application, never from the window a label lies on, which
// may have colours of its own.
inline QColor PlatformLabelText() { return QGuiApplication::palette().color(QPalette::WindowText); }
inline QColor PlatformLabelBackground() { return QGuiApplication::palette().color(QPalette::Window); }

} // namespace falbrik
