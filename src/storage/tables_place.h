#pragma once
// Where this run's tables are and who writes them.

#include <string>

#include "storage/score_file.h"

namespace falbrik {

struct TablesPlace {
  std::string scorePath; // the score file
  TablesAccess access;   // how this program opens it to read it
  std::string keeper;    // the score keeper that writes it; empty when this program does
};

// The place of DataFolder(): the machine's tables are read here and written
// by the score keeper; any others this program reads and writes itself.
TablesPlace ThisRunsTables();

} // namespace falbrik
