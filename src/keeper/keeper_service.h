#pragma once
// What the score keeper does with one request, on the files in its folder.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "keeper/dealt_seeds.h"
#include "storage/keeper_request.h"
#include "storage/player_name.h"

namespace falbrik {

struct KeeperReply {
  KeeperStatus status = KeeperStatus::Done; // the program's exit status
  std::string line;                         // the answer line, without its line end
};

// The account that ran the keeper.
struct KeeperCaller {
  std::uint32_t uid = 0;
  std::optional<OsAccount> account; // its entry, for the administrator test; none when unknown
};

// Serves the request on the files in `folder` (KeeperFolder: the keeper's
// own folder, or nothing is done), at `now`:
// - deal: a seed from the kernel's generator, dealt to the caller;
// - prove: the record read, checked against the seeds dealt to the caller
//   and played again with no lock held (ConfirmRecord); then, under the
//   lock, its seeds checked again and used, the name's owner checked, the
//   replayed figures entered, the name claimed and the record kept for each
//   table it entered. A record that does not prove its result, or a name
//   another account owns, is answered KeeperStatus::NotConfirmed;
// - motd: the message set when `caller` passes the administrator test for
//   the request's name.
// The lock is held only while the files are read, changed and written. A
// failure under it is answered with its reason before the tables are
// written, so the tables stay as they were.
// `now` tells the time when it is asked: a deal takes it once the lock is
// held, so that no wait for another keeper counts as the player's.
using KeeperClock = std::function<EpochTime()>;
KeeperReply Serve(const KeeperRequest& request, const std::string& folder, const KeeperCaller& caller,
                  const std::vector<std::string>& adminNames, const KeeperClock& now);

} // namespace falbrik
