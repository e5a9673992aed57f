#pragma once
// The start-up care of the player's own files.

#include <string_view>

#include "storage/file_result.h"

namespace falbrik {

// Moves the player's own files (NAME.fsav, NAME.fini) that an older version
// left beside the tables into the player's own folder, where no other
// account can reach them: copied, synced, then removed where the player may.
// Only regular files of the player's own are taken, and one that the own
// folder holds already is kept there, the old one left alone: nothing is
// lost. Then sweeps what killed writers of the player's left behind in both
// folders. A failure says why; the files stay where they were.
FileResult TidyPlayerFiles(std::string_view playerName);

} // namespace falbrik
