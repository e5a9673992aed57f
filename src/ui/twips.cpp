/*
 * Turns points into whole pixels at 96 per inch: 8.25 points make 11, 10 points make 13.
 */
#include "ui/twips.h"

#include <cmath>

namespace falbrik {

QFont DesignFont(const char* family, double points, bool bold, bool underline) {
  QFont font{QString::fromLatin1(family)};
  font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

} // namespace falbrik
