#pragma once
// Where the tables really are: the score file's name, followed through the
// links that root, the folder's owner or the player made.

#include <string>

#include "storage/checked_file.h"
#include "storage/file_result.h"

namespace falbrik {

// The folder and the name of the score file that `scorePath` leads to.
FileResult LocateTables(const std::string& scorePath, CheckedFolder& folder, std::string& name);

// The failure of a copy that waited too long for another.
FileResult TablesInUse();

} // namespace falbrik
