#include "assets/pictures.h"

#include <QString>

namespace falbrik {

QImage BackgroundPicture() { return QImage(QString::fromLatin1(kBackgroundPicturePath)); }

QIcon WindowIcon() { return QIcon(QString::fromLatin1(kWindowIconPath)); }

} // namespace falbrik
