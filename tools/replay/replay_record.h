#pragma once
// falbrik-replay --record: a game record file played again, part by part,
// as a proof of it plays it.

#include <string>
#include <variant>

#include "headless/record_play.h"

namespace falbrik::replay {

// The record at `path` played, or why it cannot be: the file unreadable,
// not a record (the reader's reason), or a record no game could have left.
std::variant<RecordPlayed, std::string> PlayRecordFile(const std::string& path);

} // namespace falbrik::replay
