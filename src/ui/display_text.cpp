/*
 * Decodes by explicit length, so the view needs no terminating zero; a lone CR stays.
 */
#include "ui/display_text.h"

namespace falbrik {

QString DisplayText(std::string_view text) {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return shown;
}

} // namespace falbrik
