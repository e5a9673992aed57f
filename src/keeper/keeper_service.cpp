#include "keeper/keeper_service.h"

#include "storage/score_board.h"
#include "storage/score_lock.h"

namespace falbrik {

namespace {

KeeperReply Failed(const FileResult& result) { return {1, "error: " + result.reason()}; }

} // namespace

KeeperReply Serve(const KeeperRequest& request, const std::string& folder, const std::optional<OsAccount>& account,
                  const std::vector<std::string>& adminNames) {
  const ScoreBoard board(folder + "/" + std::string(kScoreFileName));
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  FileResult done = FileResult::Done();
  if (request.kind == KeeperRequest::Kind::Motd) {
    if (!IsAdministrator(request.name, adminNames, account))
      return {1, "error: only an administrator may set the message of the day"};
    const FileResult locked = WithScoreFileLocked(board.path(), [&] { done = board.SetMotd(request.motd, tables); });
    if (!locked) return Failed(locked);
    return done ? KeeperReply{0, "ok"} : Failed(done);
  }
  EnteredTables entered;
  const FileResult locked = WithScoreFileLocked(board.path(), [&] {
    done = board.EnterResult(request.name, request.score, request.lines, tables, motd, entered);
  });
  if (!locked) return Failed(locked);
  if (!done) return Failed(done);
  return {0, std::string("ok") + (entered.score ? " score" : "") + (entered.lines ? " lines" : "")};
}

} // namespace falbrik
