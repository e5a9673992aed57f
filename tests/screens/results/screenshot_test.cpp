// A picture of the window after a game over, saved in the screenshot folder
// for a person to look at.
#include <QPixmap>

#include "results_fixture.h"
#include "support/screenshots.h"

namespace falbrik {
namespace {

using ResultsScreenshot = ResultsFixture;

TEST_F(ResultsScreenshot, SavesTheWindowAsShownAfterAGame) {
  ScoreTables tables = ScoreTables::ResultsDesign();
  const char* names[] = {"ZED", "BOB", "ANN", "CY", "DI", "EVE", "FAY", "GUS", "HAL", "IDA"};
  for (int row = 0; row < kTableEntries; ++row) {
    tables.score[row] = {static_cast<double>(9000 - 800 * row), names[row]};
    tables.lines[row] = {static_cast<double>(90 - 8 * row), names[kTableEntries - 1 - row]};
  }
  WriteFileTables(tables);
  ResultsScreen& scores = GameOver(8500, 95);
  scores.ArtificialLoadTick();
  scores.NewHighScoreTick();
  scores.NewHighScoreTick();
  scores.NewHighLinesTick();
  scores.NewHighLinesTick();
  const QPixmap picture = scores.window()->grab();
  EXPECT_EQ(picture.size(), QSize(794, 455));
  EXPECT_TRUE(picture.save(QString::fromStdString(testing::ScreenshotFolder() + "/screen_results.png")));
}

} // namespace
} // namespace falbrik
