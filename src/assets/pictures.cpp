#include "assets/pictures.h"

#include <QPixmapCache>
#include <QString>

namespace falbrik {

QImage BackgroundPicture() { return QImage(QString::fromLatin1(kBackgroundPicturePath)); }

QIcon WindowIcon() { return QIcon(QString::fromLatin1(kWindowIconPath)); }

QPixmap SharedBackground() {
  static const QString key = QStringLiteral("falbrik-background");
  QPixmap picture;
  if (QPixmapCache::find(key, &picture)) return picture;
  // Converted in place: the decoded picture becomes the pixmap's pixels.
  picture = QPixmap::fromImage(BackgroundPicture());
  QPixmapCache::insert(key, picture);
  return picture;
}

} // namespace falbrik
