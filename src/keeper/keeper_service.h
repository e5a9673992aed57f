#pragma once
// What the score keeper does with one request, on the tables in a folder.

#include <optional>
#include <string>

#include "storage/keeper_request.h"
#include "storage/player_name.h"

namespace falbrik {

struct KeeperReply {
  int status = 0;   // the program's exit status: 0 done, 1 refused or failed
  std::string line; // the answer line, without its line end
};

// Serves the request on the tables in `folder`, under their lock: enters
// the result, or sets the message of the day when `account` (the account of
// the real user id) passes the administrator test for the request's name.
KeeperReply Serve(const KeeperRequest& request, const std::string& folder, const std::optional<OsAccount>& account,
                  const std::vector<std::string>& adminNames);

} // namespace falbrik
