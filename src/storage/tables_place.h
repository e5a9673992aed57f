#pragma once
// Where this run's tables are and who writes them.

#include <string>

#include "storage/app_folder.h"
#include "storage/score_file.h"

namespace falbrik {

struct TablesPlace {
  std::string scorePath; // the score file
  TablesAccess access;   // how this program opens it to read it
  std::string keeper;    // the score keeper that writes it; empty when this program does
};

// The place in the data folder `choice` chose: the machine's tables are
// read here and written by the score keeper; any others this program reads
// and writes itself (AppPathOf, which makes the player's own data folder
// when the tables are there).
TablesPlace TablesPlaceOf(const DataFolderChoice& choice);

// TablesPlaceOf the choice for this process (DataFolder).
TablesPlace ThisRunsTables();

} // namespace falbrik
