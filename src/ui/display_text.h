#pragma once
// Program text as a control shows it.

#include <QString>

#include <string_view>

namespace falbrik {

// The UTF-8 `text` with every CR LF made a LF: the program joins lines with
// CR LF, a plain-text label or box breaks at LF alone.
QString DisplayText(std::string_view text);

} // namespace falbrik
