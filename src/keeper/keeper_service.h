#pragma once
// What the score keeper does with one request, on the tables in its folder.

#include <optional>
#include <string>
#include <vector>

#include "storage/keeper_request.h"
#include "storage/player_name.h"

namespace falbrik {

struct KeeperReply {
  int status = 0;   // the program's exit status: 0 done, 1 refused or failed
  std::string line; // the answer line, without its line end
};

// Serves the request on the tables in `folder` (KeeperFolder: the keeper's
// own folder, or nothing is done): enters the result, or sets the message
// of the day when `caller` (the account that ran the keeper) passes the
// administrator test for the request's name. The lock is held only while
// the tables are read, changed and written; any failure leaves them as
// they were and is answered with its reason.
KeeperReply Serve(const KeeperRequest& request, const std::string& folder, const std::optional<OsAccount>& caller,
                  const std::vector<std::string>& adminNames);

} // namespace falbrik
