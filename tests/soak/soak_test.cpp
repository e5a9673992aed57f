// A long headless game under random keys: after every event the board
// invariant holds, and every few hundred events the game is saved and
// restored as the game screen's resume does, and must come back unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "engine/headless_view.h"
#include "storage/saved_game.h"

namespace falbrik {
namespace {

constexpr long kEvents = 200000;

class CollectMessages : public MessageSink {
public:
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  std::vector<std::string> messages;
};

// Every cell outside the falling piece is settled exactly where its square
// is not white.
std::string InvariantBreak(const PublicVars& vars, const Engine& engine) {
  const int col = vars.pieceCol.toInt();
  const int row = vars.pieceRow.toInt();
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) {
      const int i = x - col + 1;
      const int j = row - y + 1;
      if (i >= 1 && i <= 4 && j >= 1 && j <= 4 && vars.piece[i][j]) continue;
      const bool coloured = engine.boardSquares().fill(coor(x, y)) != kWhite;
      if (vars.board[x][y] != coloured) {
        std::ostringstream out;
        out << "cell (" << x << ", " << y << ") settled " << vars.board[x][y] << ", coloured " << coloured;
        return out.str();
      }
    }
  return {};
}

TEST(Soak, RandomPlayWithSavesAndLoadsKeepsTheBoardWhole) {
  const auto folder = std::filesystem::temp_directory_path() / ("falbrik-soak-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "SOAK.fsav").string();

  PublicVars vars;
  GameScreenVars screen;
  HeadlessView view;
  Random pieces(7);
  Random keys(8);
  Engine engine(vars, screen, view, pieces);
  engine.OpenControls();
  engine.ResetGame();
  CollectMessages messages;
  const int codes[] = {38, 37, 39, 40, 40, 37, 39, 80};
  long games = 0, restores = 0;
  bool ticked = false;

  for (long event = 1; event <= kEvents; ++event) {
    const double r = keys.Next();
    if (r < 0.3) {
      engine.GameTick();
      ticked = true;
    } else if (r < 0.32) {
      engine.MultiplierTick();
    } else {
      engine.HandleGameKey(codes[static_cast<int>(keys.Next() * 8)]);
    }
    if (screen.gameEnded) {
      ++games;
      screen.gameEnded = false;
      engine.OpenControls();
      engine.ResetGame();
      ticked = false;
      continue;
    }
    const std::string broken = InvariantBreak(vars, engine);
    ASSERT_EQ(broken, "") << "after event " << event;

    if (event % 317 == 0) {
      const PublicVars varsBefore = vars;
      const GameScreenVars screenBefore = screen;
      const SquareGrid boardBefore = engine.boardSquares();
      const SquareGrid previewBefore = engine.previewSquares();
      const GameLabels labelsBefore = engine.labels();
      SaveGame(path, engine);
      engine.OpenControls(); // the screen closes and opens again
      engine.StyleCells();
      LoadGame(path, engine, messages);
      ++restores;
      ASSERT_TRUE(messages.messages.empty()) << messages.messages.front();
      PublicVars expected = varsBefore;
      if (!ticked) expected.level = 1; // the restore sets the level from the line count
      ASSERT_TRUE(vars == expected) << "restore " << restores << ": score " << vars.score << " level "
                                    << vars.level << " piece " << vars.pieceType.text() << " row "
                                    << vars.pieceRow.text();
      ASSERT_EQ(screen, screenBefore) << "restore " << restores;
      ASSERT_EQ(engine.boardSquares(), boardBefore) << "restore " << restores;
      ASSERT_EQ(engine.previewSquares(), previewBefore) << "restore " << restores;
      if (ticked) {
        ASSERT_EQ(engine.labels().score, labelsBefore.score);
        ASSERT_EQ(engine.labels().lines, vars.linesCleared == 0 ? std::string("0") : labelsBefore.lines);
        ASSERT_EQ(engine.labels().level, labelsBefore.level);
      }
    }
  }
  std::filesystem::remove_all(folder);
  EXPECT_GT(games, 10);
  EXPECT_GT(restores, 600);
}

} // namespace
} // namespace falbrik
