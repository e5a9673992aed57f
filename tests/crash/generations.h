#pragma once
// The files the crash writer writes over and over: generation g of the
// score file and of the saved game, each recognisable as a whole.

#include <string>

#include "headless/headless_game.h"
#include "storage/score_file.h"

namespace falbrik::crash {

ScoreTables ScoreGeneration(long generation, std::string& motd);

// Sets up generation g of a game in the engine: score g, a board whose
// settled cells each carry a colour made of g and the cell's index.
void GameGeneration(long generation, HeadlessGame& game);

// Empty when the tables are one whole generation; else what is wrong.
std::string CheckScoreGeneration(const ScoreTables& tables, const std::string& motd);

// Empty when the engine holds one whole generation as loaded; else what is wrong.
std::string CheckGameGeneration(const GameState& state);

} // namespace falbrik::crash
