#pragma once
// What the player is told when a setting could not be kept. The program
// plays on; the player hears of it once per failed write, unless the title
// screen has already said that no settings can be kept at all (the player's
// own folder is unusable), which would only repeat itself at every write.

#include <optional>
#include <string>
#include <string_view>

#include "storage/file_result.h"

namespace falbrik {

// The text to show for `result`, or nothing to show. `what`: "Your sound
// setting", "Your keys".
std::optional<std::string> NotKeptMessage(std::string_view what, const FileResult& result);

} // namespace falbrik
