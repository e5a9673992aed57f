#pragma once
// What the player is told when a setting could not be kept. The program
// plays on; the player hears of each distinct failure once a run (the sound
// setting is written at every closing, and a place that refuses it once
// refuses it every time), and not at all when the title screen has already
// said that no settings can be kept (the player's own folder is unusable).

#include <optional>
#include <string>
#include <string_view>

#include "state/told_once.h"
#include "storage/file_result.h"

namespace falbrik {

// The text to show for `result`, or nothing to show; `told` remembers what
// was shown. `what`: "Your sound setting", "Your keys".
std::optional<std::string> NotKeptMessage(std::string_view what, const FileResult& result, ToldOnce& told);

} // namespace falbrik
