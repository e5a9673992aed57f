// The keeper's service on a folder of its own, without the installation:
// what every request does to the tables, whoever runs the tests.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "keeper/keeper_service.h"
#include "storage/score_file.h"
#include "support/scratch_folder.h"

namespace falbrik {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Calls Serve directly in the test process, with accounts made up from a login name alone, so
// neither the installed program nor a second user is needed. Serve works on the tables in a
// scratch folder and hands back a status and one line. The tests check that answer first, then
// read the tables' file itself to see what was changed or left alone.
OsAccount Login(const char* name) {
  OsAccount account;
  account.loginName = name;
  return account;
}

TEST(KeeperService, EntersResultsAndLetsOnlyAnAdministratorsAccountSetTheMessage) {
  TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  const std::vector<std::string> admins{"falbrikops"};
  const OsAccount administrator = Login("falbrikops");
  const OsAccount player = Login("ann");
  // The rows share one folder and run in order: 500 points and 5 lines enter both tables, 400 and
  // 6 then beat only the lines, and 400 and 1 beat neither. For the message the account counts,
  // not just the name given: ann is refused although the request says falbrikops, while the
  // administrator's own name is accepted in capitals.
  const struct {
    KeeperRequest request;
    OsAccount account;
    int status;
    const char* line;
  } cases[] = {
      {{KeeperRequest::Kind::Enter, "ANN", 500, 5, {}}, player, 0, "ok score lines"},
      {{KeeperRequest::Kind::Enter, "ANN", 400, 6, {}}, player, 0, "ok lines"},
      {{KeeperRequest::Kind::Enter, "ANN", 400, 1, {}}, player, 0, "ok"},
      {{KeeperRequest::Kind::Motd, "falbrikops", 0, 0, "not from here"},
       player,
       1,
       "error: only an administrator may set the message of the day"},
      {{KeeperRequest::Kind::Motd, "FALBRIKOPS", 0, 0, "Servers down"}, administrator, 0, "ok"},
  };
  for (const auto& c : cases) {
    const KeeperReply reply = Serve(c.request, folder.path(), c.account, admins);
    EXPECT_EQ(reply.status, c.status) << c.line;
    EXPECT_EQ(reply.line, c.line);
  }
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(ReadFile(folder.File("Falbrik.txt")), tables, motd);
  EXPECT_EQ(TableCaption(tables.score[0]), "500");
  EXPECT_EQ(TableCaption(tables.lines[0]), "6");
  EXPECT_EQ(motd, "Servers down");
}

// Whatever keeps the keeper from its tables, it answers why, and the tables
// stay byte for byte as they were.
TEST(KeeperService, AnyFailureIsAnsweredAndLeavesTheTablesAsTheyWere) {
  // Well-formed tables that carry a message, so that the modes below are what causes the refusal
  // and a lost message would show in the final comparison.
  const std::string tables = ScoreFileBytes(ScoreTables::ResultsDesign(), "before");
  const struct {
    const char* name;
    mode_t folderMode;
    mode_t tablesMode;
  } rows[] = {
      {"a folder its group may write", 0775, 0644},
      {"tables its group may write", 0755, 0664},
  };
  for (const auto& row : rows) {
    TempFolder folder;
    WriteFile(folder.File("Falbrik.txt"), tables);
    ::chmod(folder.File("Falbrik.txt").c_str(), row.tablesMode);
    ::chmod(folder.path().c_str(), row.folderMode);
    const KeeperReply reply =
        Serve({KeeperRequest::Kind::Enter, "ANN", 500, 5, {}}, folder.path(), Login("ann"), {"falbrikops"});
    EXPECT_EQ(reply.status, 1) << row.name;
    // A search from position 0 backwards can match only at the very start, so this checks the
    // prefix and leaves the wording of the reason free.
    EXPECT_EQ(reply.line.rfind("error: ", 0), 0u) << row.name << ": " << reply.line;
    EXPECT_EQ(ReadFile(folder.File("Falbrik.txt")), tables) << row.name;
  }
}

} // namespace
} // namespace falbrik
