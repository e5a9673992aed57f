/*
 * Carries out one request in a fixed order: open the folder, lock, sweep, read, change, write. The
 * KeeperFolder is local and holds the lock, so reading and writing fall under one lock, which ends
 * with the function on whichever path it returns.
 */
#include "keeper/keeper_service.h"

#include "keeper/keeper_folder.h"
#include "storage/record_writer.h"
#include "storage/score_file.h"
#include "storage/score_lock.h"
#include "storage/table_entry.h"

namespace falbrik {

namespace {

KeeperReply Failed(const FileResult& result) { return {1, "error: " + result.reason()}; }

} // namespace

KeeperReply Serve(const KeeperRequest& request, const std::string& folder, const std::optional<OsAccount>& caller,
                  const std::vector<std::string>& adminNames) {
  const bool motd = request.kind == KeeperRequest::Kind::Motd;
  // Checked before the folder is opened, so a refused caller neither waits for the lock nor holds
  // it.
  if (motd && !IsAdministrator(request.name, adminNames, caller))
    return {1, "error: only an administrator may set the message of the day"};
  KeeperFolder tablesFolder;
  if (FileResult opened = KeeperFolder::Open(folder, tablesFolder); !opened) return Failed(opened);
  if (FileResult locked = tablesFolder.Lock(kScoreLockPatience); !locked) return Failed(locked);
  tablesFolder.Sweep();
  std::string bytes;
  if (FileResult read = tablesFolder.ReadTables(bytes); !read) return Failed(read);
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string message;
  // `message` goes to the parser and is written back with the tables; a message request puts its
  // own text there instead.
  ParseScoresForResults(bytes, tables, message);

  EnteredTables entered;
  if (motd) {
    message = request.motd;
  } else {
    // Compared as the file stores it, so that a name the file changes still
    // finds its own entry.
    const std::string storedName = RecordText(request.name);
    const auto enter = [&](RankedTable& table, std::int32_t result) {
      std::optional<RankedTable> changed = EnterResult(table, storedName, result);
      if (changed) table = *std::move(changed);
      // Moving the table out leaves the optional engaged, so this still tells whether the result
      // was entered.
      return changed.has_value();
    };
    entered.score = enter(tables.score, request.score);
    entered.lines = enter(tables.lines, request.lines);
    // With neither table changed, the file is not rewritten.
    if (!entered.score && !entered.lines) return {0, "ok"};
  }
  if (FileResult written = tablesFolder.WriteTables(ScoreFileBytes(tables, message)); !written) return Failed(written);
  return {0, std::string("ok") + (entered.score ? " score" : "") + (entered.lines ? " lines" : "")};
}

} // namespace falbrik
