#pragma once
// The names as the tables store them and the kept records' file names: the
// one rule that the keeper shares with the game (storage/table_record_names.h).

#include "storage/table_record_names.h"
