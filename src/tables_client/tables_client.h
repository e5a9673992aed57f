#pragma once
// The changes a screen makes to this run's tables, without ever freezing a
// window: entering a finished game's result and setting the message of the
// day. Where the score keeper writes the tables it is asked (KeeperCall),
// and it proves a game's record instead of taking its numbers, from seeds
// it dealt (DealSeed); elsewhere this program changes them itself through
// ScoreBoard, under the tables' lock taken from a timer (ScoreLockWait).
// Either way the outcome comes when the change is done, and the screen
// reads the tables again.

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "storage/file_result.h"
#include "storage/score_board.h"
#include "storage/tables_place.h"
#include "tables_client/keeper_call.h"
#include "tables_client/score_lock_wait.h"

namespace falbrik {

// Where the tables are and who writes them, asked at each change.
using TablesPlaceLookup = std::function<TablesPlace()>;

class TablesClient final : public QObject {
public:
  // The tables as this program left them after entering a result; the
  // score keeper's are read back from the file instead.
  struct Tables {
    ScoreTables tables;
    std::string motd;
  };
  // What became of entering a result.
  struct Entry {
    FileResult result = FileResult::Done(); // why it was not entered, if it was not
    EnteredTables entered;
    std::optional<Tables> tables; // where this program entered it
    // The keeper could not read the request: asked again, it would refuse
    // it again.
    bool refused = false;
    // The keeper will not confirm the game's record, for the reason in
    // `result`: proven again, it would fail again. Every failure but these
    // two may pass (the lock, a write, the keeper refusing for now or
    // giving no answer).
    bool notConfirmed = false;
  };
  using Entered = std::function<void(const Entry& entry)>;
  using Written = std::function<void(const FileResult& result)>;
  // The seed the keeper dealt, or why it dealt none.
  using Dealt = std::function<void(const FileResult& result, std::uint64_t seed)>;

  explicit TablesClient(TablesPlaceLookup place = ThisRunsTables,
                        std::chrono::milliseconds keeperPatience = kKeeperPatience);

  // The tables this client changes now.
  TablesPlace Place() const { return place_(); }

  // True where the score keeper writes the tables: it deals the seeds and
  // proves the records.
  bool KeeperWrites() const { return !Place().keeper.empty(); }

  // Asks the keeper for a seed for the player's next game ("deal"). Only
  // where the keeper writes the tables; elsewhere `done` fails at once.
  void DealSeed(Dealt done);

  // Enters the result for the player. Where the keeper writes the tables it
  // proves `record`, the game record's bytes (GameRecordBytes), and enters
  // what it replays; elsewhere the numbers enter (ScoreBoard::EnterResult)
  // into the tables as `start` holds them (fields the file lacks keep their
  // texts there), `record` is kept beside them for each table it entered
  // (KeepTableRecords; empty bytes keep none), and `done` gets them
  // afterwards.
  void EnterResult(const std::string& playerName, std::int32_t score, std::int16_t lines, std::string record,
                   Tables start, Entered done);
  // Sets the message of the day (ScoreBoard::SetMotd); the keeper applies
  // the administrator rule itself.
  void SetMotd(const std::string& playerName, const std::string& motd, Written done);

  // True while a change waits for another copy's lock or for the keeper.
  bool waiting() const { return lockWait_.waiting() || keeperCall_.waiting(); }

private:
  TablesPlaceLookup place_;
  ScoreLockWait lockWait_;
  KeeperCall keeperCall_;
};

} // namespace falbrik
