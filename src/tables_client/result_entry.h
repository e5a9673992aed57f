#pragma once
// A finished game's result on its way into the tables, never lost: one that
// cannot be entered now is kept in the player's own folder (NAME.fpend,
// pending_result.h) and entered later, at the next start and after the next
// result that enters. Each step gives the words the player is to be told,
// which the screens show.

#include <functional>
#include <string>

#include "storage/pending_result.h"
#include "tables_client/tables_client.h"

namespace falbrik {

// Told when a result kept from an earlier game has entered at last.
inline constexpr std::string_view kEarlierResultEntered =
    "Your result from an earlier game has entered the high-score tables.";

class ResultEntry {
public:
  // `told` is what the player is to be told: empty when there is nothing
  // to tell.
  using Entered = std::function<void(const TablesClient::Entry& entry, const std::string& told)>;
  using Told = std::function<void(const std::string& told)>;

  explicit ResultEntry(TablesClient& client) : client_(client) {}

  // Enters the result through the client. When it cannot be entered it is
  // kept, unless the keeper refused the request for good; `done` then gets
  // why, and whether it was kept.
  void Enter(const std::string& playerName, const PendingResult& result, TablesClient::Tables start, Entered done);

  // Keeps every result of Enter's still waiting for the tables, as when the
  // player leaves before they come back; what to tell when that fails.
  std::string KeepWaiting();

  // Enters the result kept for the player, if any, the same way; removes
  // its file once it has entered. `told` gets what the player is to be told
  // (nothing when nothing was kept).
  void EnterKept(const std::string& playerName, Told told);

  // True while a result of Enter's waits for the tables.
  bool waiting() const { return waiting_ > 0; }

private:
  TablesClient& client_;
  // The results of Enter's still on their way, and whose they are: the
  // best of them is what KeepWaiting keeps.
  int waiting_ = 0;
  std::string waitingPlayer_;
  PendingResult waitingBest_;
};

} // namespace falbrik
