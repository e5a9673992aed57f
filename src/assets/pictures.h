#pragma once
// The program's pictures, compiled in as resources by the falbrik_assets
// library: the 800 x 800 background picture and the 32 x 32, 16-colour
// window icon. Every screen takes them from here.

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace falbrik {

inline constexpr char kBackgroundPicturePath[] = ":/falbrik/background.png";
inline constexpr char kWindowIconPath[] = ":/falbrik/icon.png";

// The pictures themselves; null only if the resources were not linked in.
QImage BackgroundPicture();
QIcon WindowIcon();

// The background as the screens draw it: one copy for the whole program,
// which every window that shows it shares (a QPixmap's copies share its
// pixels). Call only while the application exists.
QPixmap SharedBackground();

} // namespace falbrik
