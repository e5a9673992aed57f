#pragma once
// A finished game's result on its way into the tables, never lost: one that
// cannot be entered now is kept in the player's own folder and entered
// later, at the next start and after the next result that enters. Where
// this program writes the tables the numbers are kept (NAME.fpend,
// pending_result.h); where the score keeper writes them, the record it
// proves (NAME.fpend.frec, pending_record.h). Each step gives the words the
// player is to be told, which the screens show.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/pending_record.h"
#include "storage/pending_result.h"
#include "tables_client/game_proof.h"
#include "tables_client/tables_client.h"

namespace falbrik {

// Told when a result kept from an earlier game has entered at last.
inline constexpr std::string_view kEarlierResultEntered =
    "Your result from an earlier game has entered the high-score tables.";

// What the player is told of a game the keeper does not confirm, or that
// cannot be sent to it: "This game could not be confirmed: WHY."
std::string NotConfirmedText(std::string_view why);

class ResultEntry {
public:
  // `told` is what the player is to be told: empty when there is nothing
  // to tell.
  using Entered = std::function<void(const TablesClient::Entry& entry, const std::string& told)>;
  using Told = std::function<void(const std::string& told)>;

  // `scoreOf` says what a kept record scores, so that the best-scoring one
  // of the games waiting for the keeper is the one kept.
  ResultEntry(TablesClient& client, RecordScore scoreOf) : client_(client), scoreOf_(std::move(scoreOf)) {}

  // Enters the game's result through the client: where the keeper writes
  // the tables, its record, unless the proof says it proves nothing (then
  // nothing is sent and `done` says so, as a game the keeper did not
  // confirm). A record the keeper has been sent already is not sent again,
  // its seeds being used once: `done` gets the answer the first got. When
  // the result cannot be entered it is kept, unless it never could be
  // (the keeper refused the request or the game for good); `done` then gets
  // why, and whether it was kept.
  void Enter(const std::string& playerName, const PendingResult& result, const GameProof& proof,
             TablesClient::Tables start, Entered done);

  // Keeps every result of Enter's still waiting for the tables, as when the
  // player leaves before they come back; what to tell when that fails.
  std::string KeepWaiting();

  // Enters the result kept for the player, if any, the same way; removes
  // its file once it has entered, or the keeper refused it for good.
  // `told` gets what the player is to be told (nothing when nothing was
  // kept).
  void EnterKept(const std::string& playerName, Told told);

  // True while a result of Enter's waits for the tables.
  bool waiting() const { return waiting_ > 0; }

private:
  // A record on its way to the keeper, or answered: later Enters of it
  // take its answer.
  struct Proving {
    std::string bytes;
    bool answered = false;
    TablesClient::Entry entry;
    std::string told;
    std::vector<Entered> waiting;
  };
  void EnterNumbers(const std::string& playerName, const PendingResult& result, const GameProof& proof,
                    TablesClient::Tables start, Entered done);
  void Prove(const std::string& playerName, const PendingResult& result, const GameProof& proof, Entered done);
  void Proven(Proving& proving, const std::string& playerName, const PendingResult& result, const GameRecord& record,
              const TablesClient::Entry& entry);
  // One result of Enter's less on its way.
  void Arrived();

  TablesClient& client_;
  RecordScore scoreOf_;
  // The results of Enter's still on their way, and whose they are: the
  // best of them is what KeepWaiting keeps.
  int waiting_ = 0;
  std::string waitingPlayer_;
  PendingResult waitingBest_;
  // The best-scoring record among them, where the keeper proves them.
  std::optional<GameRecord> waitingRecord_;
  PendingResult waitingRecordResult_;
  std::shared_ptr<Proving> lastProven_;
};

} // namespace falbrik
