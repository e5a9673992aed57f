// Writes the score file and a saved game in FOLDER over and over, a new
// generation each time, until it is killed.
#include <cstdlib>
#include <iostream>
#include <string>

#include "generations.h"
#include "storage/saved_game.h"

int main(int argc, char** argv) {
  using namespace falbrik;
  if (argc != 3) {
    std::cerr << "usage: crash_writer FOLDER FIRST_GENERATION\n";
    return 2;
  }
  const std::string folder = argv[1];
  long generation = std::atol(argv[2]);
  HeadlessGame game(1);
  for (;; ++generation) {
    std::string motd;
    const ScoreTables tables = crash::ScoreGeneration(generation, motd);
    if (!WriteScores(folder + "/Falbrik.txt", tables, motd)) return 1;
    crash::GameGeneration(generation, game);
    if (!SaveGame(folder + "/CRASH.fsav", game.state(), game.traces(), game.marks, game.program.playerName)) return 1;
  }
}
