#include "keeper/proven_entry.h"

#include <optional>
#include <variant>
#include <vector>

#include "headless/record_play.h"
#include "keeper/keeper_folder.h"
#include "keeper/kept_records.h"
#include "keeper/name_owners.h"
#include "keeper/record_proof.h"
#include "storage/game_record.h"
#include "storage/record_writer.h"
#include "storage/score_file.h"
#include "storage/score_lock.h"
#include "storage/table_entry.h"

namespace falbrik {

namespace {

ProvenEntry Refused(std::string why) {
  ProvenEntry entry;
  entry.refusal = std::move(why);
  return entry;
}

ProvenEntry Failed(FileResult why) {
  ProvenEntry entry;
  entry.written = std::move(why);
  return entry;
}

std::vector<std::string> NamesIn(const RankedTable& table) {
  std::vector<std::string> names;
  for (const TableEntry& row : table) names.push_back(row.name);
  return names;
}

// The record as the keeper keeps it: whatever it said of itself, the name it
// entered under, as stored, and the account that proved it.
std::string KeptBytes(GameRecord record, const std::string& storedName, std::uint32_t uid) {
  record.player = storedName;
  record.account = uid;
  return GameRecordBytes(record);
}

// What a confirmed game enters under: the name as the player gave it (for
// the answer), as the tables store it, and the record to keep for it.
struct EntryName {
  std::string_view given;
  std::string stored;
  std::string kept;
};

// The second half, under the lock: the seeds and the name checked again,
// then everything written.
ProvenEntry EnterConfirmed(KeeperFolder& folder, const EntryName& name, const GameRecord& record,
                           const GameResult& result, std::uint32_t uid) {
  const std::string& storedName = name.stored;
  if (FileResult locked = folder.Lock(kScoreLockPatience); !locked) return Failed(locked);
  folder.Sweep();
  // Another keeper may have used a seed, or dealt the account enough new
  // ones to push it out, while this one played the game again.
  DealtSeeds dealt;
  if (FileResult seedsRead = ReadDealtSeeds(folder, dealt); !seedsRead) return Failed(seedsRead);
  if (std::optional<std::string> problem = SeedsProblem(record, uid, dealt)) return Refused(*problem);
  NameOwners owners;
  if (FileResult ownersRead = ReadNameOwners(folder, owners); !ownersRead) return Failed(ownersRead);
  if (const std::optional<std::uint32_t> owner = owners.OwnerOf(storedName); owner && *owner != uid)
    return Refused("the name " + std::string(name.given) + " belongs to another account");
  std::string bytes;
  if (FileResult tablesRead = folder.ReadTables(bytes); !tablesRead) return Failed(tablesRead);
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(bytes, tables, motd);

  ProvenEntry entry;
  const auto enter = [&](RankedTable& table, std::int32_t figure) {
    std::optional<RankedTable> changed = EnterResult(table, storedName, figure);
    if (changed) table = *std::move(changed);
    return changed.has_value();
  };
  entry.entered.score = enter(tables.score, result.score);
  entry.entered.lines = enter(tables.lines, result.lines);
  const bool enteredAny = entry.entered.score || entry.entered.lines;
  // Used whether or not the result entered: a game counts once.
  std::vector<std::uint64_t> seeds;
  for (const RecordPart& part : record.parts) seeds.push_back(part.seed);
  const DealtSeeds unused = dealt;
  dealt.Use(uid, seeds);

  const std::vector<std::string> scoreNames = NamesIn(tables.score);
  const std::vector<std::string> linesNames = NamesIn(tables.lines);
  if (enteredAny) {
    // The name is claimed only by a result that enters a table: a name in
    // the tables is the first account's that stood there under it, and a
    // game that earned no place reserves no name (nor fills the owners'
    // file with names that never stood anywhere).
    std::vector<std::string> standing = scoreNames;
    standing.insert(standing.end(), linesNames.begin(), linesNames.end());
    if (!owners.Claim(uid, storedName, standing))
      return Refused("the name " + std::string(name.given) + " belongs to another account");
    for (const auto& [table, entered] :
         {std::pair{KeptTable::Score, entry.entered.score}, std::pair{KeptTable::Lines, entry.entered.lines}}) {
      // A name too long for a record's file name still enters: a real game
      // is not refused for its name; only its record is not kept.
      if (!entered || !KeptRecordFileName(table, storedName)) continue;
      if (FileResult keptOne = KeepRecord(folder, table, storedName, name.kept); !keptOne) return Failed(keptOne);
    }
    if (FileResult written = WriteNameOwners(folder, owners); !written) return Failed(written);
  }
  // The seeds go before the tables: tables written with the seeds still
  // standing would let the same game enter again, under another name.
  if (FileResult written = WriteDealtSeeds(folder, dealt); !written) return Failed(written);
  if (!enteredAny) return entry;
  if (FileResult written = folder.WriteTables(ScoreFileBytes(tables, motd)); !written) {
    // The tables stand as they were, so the game has not counted: its seeds
    // are given back, and the record the game keeps proves it later.
    static_cast<void>(WriteDealtSeeds(folder, unused));
    return Failed(written);
  }
  // After the tables, as the one step that may fail once they are written:
  // forgotten before them, a failed write of the tables would leave
  // standing entries without their records, while a record left over here
  // harms nothing and goes at the next entry.
  static_cast<void>(ForgetRecords(folder, scoreNames, linesNames));
  return entry;
}

} // namespace

ProvenEntry EnterProvenRecord(KeeperFolder& folder, std::string_view name, std::string_view recordBytes,
                              std::uint32_t uid, EpochTime now) {
  auto read = ReadGameRecord(recordBytes);
  if (const std::string* why = std::get_if<std::string>(&read))
    return Refused("this game's record does not read: " + *why);
  const GameRecord& record = std::get<GameRecord>(read);

  // Without the lock: the keeper only ever replaces the file by a rename, so
  // a plain read finds it whole. The seeds are checked before the replay, so
  // that no replay is spent on a record that could never enter.
  DealtSeeds snapshot;
  if (FileResult seedsRead = ReadDealtSeeds(folder, snapshot); !seedsRead) return Failed(seedsRead);
  if (std::optional<std::string> problem = SeedsProblem(record, uid, snapshot)) return Refused(*problem);
  const RecordPlayed played = PlayRecord(record);
  const auto confirmed = ConfirmRecord(record, played, uid, snapshot, now);
  if (const std::string* why = std::get_if<std::string>(&confirmed)) return Refused(*why);
  const GameResult result = std::get<GameResult>(confirmed);
  // Compared as the tables store it, so that a name the file changes still
  // finds its own entry and its owner. The record to keep is made now, as
  // no work that can wait is done under the lock.
  EntryName entryName{name, RecordText(name), {}};
  entryName.kept = KeptBytes(record, entryName.stored, uid);
  return EnterConfirmed(folder, entryName, record, result, uid);
}

} // namespace falbrik
