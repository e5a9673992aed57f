// Every hostile record of the reader's corpus, opened in the watch window
// and played to its end or its refusal: none crashes it or leaves it
// playing for ever. Run under the sanitizers, the same test finds what a
// plain run cannot see.
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "storage/game_record.h"
#include "watch_fixture.h"

namespace falbrik::testing {
namespace {

TEST_F(WatchFixture, EveryCorpusRecordPlaysToItsEndOrARefusal) {
  int opened = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FALBRIK_RECORD_CORPUS)) {
    SCOPED_TRACE(entry.path().string());
    std::variant<GameRecord, std::string> read = ReadGameRecord(ReadFile(entry.path().string()));
    if (!std::holds_alternative<GameRecord>(read)) {
      EXPECT_FALSE(watch.OpenFile(entry.path().string(), nullptr));
      continue;
    }
    if (!watch.OpenFile(entry.path().string(), nullptr)) continue;
    ++opened;
    PlayToTheEnd();
    EXPECT_EQ(watch.phase(), WatchPhase::Ended);
    watch.Close();
  }
  EXPECT_GT(opened, 0) << "the corpus holds records that open";
}

} // namespace
} // namespace falbrik::testing
