/*
 * Each request looks up the tables' place afresh and then goes one of two ways: a place that names
 * a keeper gets a KeeperRequest, any other is changed through ScoreBoard as work handed to
 * ScoreLockWait. The keeper's branch returns before any local work, so one side alone writes a
 * change. Locally, the work and its completion are separate callbacks that share their outcome
 * through a shared_ptr. Dealing a seed has no local way.
 */
#include "tables_client/tables_client.h"

#include <memory>

#include "storage/record_writer.h"
#include "storage/table_records.h"

namespace falbrik {

TablesClient::TablesClient(TablesPlaceLookup place, std::chrono::milliseconds keeperPatience)
    : place_(std::move(place)),
      keeperCall_(keeperPatience) {}

void TablesClient::DealSeed(Dealt done) {
  const TablesPlace place = Place();
  // Here `done` runs inside this call, before DealSeed returns, so whatever it touches must be
  // ready beforehand.
  if (place.keeper.empty()) {
    done(FileResult::Failed("No score keeper writes these tables."), 0);
    return;
  }
  keeperCall_.Run(place.keeper, KeeperRequest{}, [done = std::move(done)](const KeeperCall::Outcome& outcome) {
    // An "ok" to "deal" that names no seed deals none.
    if (outcome.result && !outcome.seed)
      done(FileResult::Failed("The score keeper: its answer named no seed"), 0);
    else
      done(outcome.result, outcome.seed.value_or(0));
  });
}

void TablesClient::EnterResult(const std::string& playerName, std::int32_t score, std::int16_t lines,
                               std::string record, Tables start, Entered done) {
  const TablesPlace place = Place();
  if (!place.keeper.empty()) {
    // The score, the lines and `start` stay behind: the keeper gets the name and the record alone,
    // and the answer carries no tables.
    KeeperRequest prove;
    prove.kind = KeeperRequest::Kind::Prove;
    prove.name = playerName;
    prove.record = std::move(record);
    keeperCall_.Run(place.keeper, prove, [done = std::move(done)](const KeeperCall::Outcome& outcome) {
      done({outcome.result, outcome.entered, std::nullopt, outcome.refused, outcome.notConfirmed});
    });
    return;
  }
  struct Outcome {
    FileResult result = FileResult::Done();
    EnteredTables entered;
    Tables tables;
  };
  // Both callbacks hold this outcome, as the locals here may be gone when they run. Its tables
  // begin as `start` and are updated in place.
  auto outcome = std::make_shared<Outcome>();
  outcome->tables = std::move(start);
  const ScoreBoard board(place.scorePath, place.access);
  lockWait_.Run(
      place.scorePath,
      [board, outcome, playerName, score, lines, scorePath = place.scorePath, record = std::move(record)] {
        outcome->result =
            board.EnterResult(playerName, score, lines, outcome->tables.tables, outcome->tables.motd, outcome->entered);
        // The records beside the tables follow them under the same lock. A
        // record that cannot be kept takes nothing from the entry: the
        // result stands, and only watching it is lost.
        if (outcome->result)
          (void)KeepTableRecords(scorePath, outcome->tables.tables, RecordText(playerName), outcome->entered, record);
      },
      [outcome, done = std::move(done)](const FileResult& locked) {
        // Two failures are kept apart: `locked` tells of the lock, outcome->result of the entry
        // made under it. When the lock fails, its reason is passed on without tables.
        if (locked)
          done({outcome->result, outcome->entered, outcome->tables, false, false});
        else
          done({locked, {}, std::nullopt, false, false});
      });
}

void TablesClient::SetMotd(const std::string& playerName, const std::string& motd, Written done) {
  const TablesPlace place = Place();
  if (!place.keeper.empty()) {
    keeperCall_.Run(place.keeper, {KeeperRequest::Kind::Motd, playerName, motd, {}},
                    [done = std::move(done)](const KeeperCall::Outcome& outcome) { done(outcome.result); });
    return;
  }
  auto written = std::make_shared<FileResult>(FileResult::Done());
  const ScoreBoard board(place.scorePath, place.access);
  lockWait_.Run(
      place.scorePath,
      [board, written, motd] {
        ScoreTables tables = ScoreTables::ResultsDesign();
        *written = board.SetMotd(motd, tables);
      },
      [written, done = std::move(done)](const FileResult& locked) { done(locked ? *written : locked); });
}

} // namespace falbrik
