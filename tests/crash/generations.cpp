/*
 * Builds test data in which every part follows from one generation number, and checks data read
 * back against it. The checks take that number from the data itself, the score message or the
 * game's score, then work out the rest anew, so parts of two generations mixed together do not
 * match.
 */
#include "generations.h"

#include "engine/engine_setup.h"
#include "engine/pieces.h"

namespace falbrik::crash {

namespace {

constexpr int kSettledCells[] = {0, 1, 2, 3, 9, 10, 17, 25, 44, 61, 99, 120, 150, 171, 199};

// The step of 251 exceeds the highest index, 199, so consecutive generations differ in every
// listed cell: cell 25 has 527 in generation 2, 778 in generation 3.
Colour CellColour(long generation, int index) { return static_cast<Colour>((generation * 251 + index) % 16777215); }

} // namespace

ScoreTables ScoreGeneration(long generation, std::string& motd) {
  ScoreTables tables = ScoreTables::ResultsDesign();
  for (int k = 0; k < kTableEntries; ++k) {
    tables.score[k] = {static_cast<double>(generation * 10 + k), "P" + std::to_string(generation)};
    tables.lines[k] = {static_cast<double>(generation + k), "L" + std::to_string(generation)};
  }
  motd = "generation " + std::to_string(generation);
  return tables;
}

std::string CheckScoreGeneration(const ScoreTables& tables, const std::string& motd) {
  const std::string prefix = "generation ";
  if (motd.rfind(prefix, 0) != 0) return "message missing: '" + motd + "'";
  const long generation = std::stol(motd.substr(prefix.size()));
  std::string expectedMotd;
  if (tables != ScoreGeneration(generation, expectedMotd)) return "tables are not generation " + motd;
  return {};
}

void GameGeneration(long generation, HeadlessGame& game) {
  game.OpenNew();
  GameState& state = EngineSetup::State(game.engine);
  state.score = static_cast<std::int32_t>(generation);
  // The remainder fits 16 bits: generation 100007 gives 7.
  state.linesCleared = static_cast<std::int16_t>(generation % 1000);
  for (int index : kSettledCells) {
    // Columns and rows count from 1, so index 25 settles column 6, row 3.
    state.board.Settle(index % 10 + 1, index / 10 + 1);
    state.board.SetFill(index, CellColour(generation, index));
  }
}

std::string CheckGameGeneration(const GameState& state) {
  const long generation = state.score;
  if (state.linesCleared != generation % 1000) return "line count is not of generation " + std::to_string(generation);
  int settled = 0;
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) settled += state.board.occupied(x, y);
  // Catches extra settled cells, which the loop below, visiting only the listed ones, would miss.
  if (settled != static_cast<int>(std::size(kSettledCells))) return "board of the wrong size";
  for (int index : kSettledCells)
    if (state.board.squares().fill(index) != CellColour(generation, index))
      return "colour of cell " + std::to_string(index) + " is not of generation " + std::to_string(generation);
  return {};
}

} // namespace falbrik::crash
