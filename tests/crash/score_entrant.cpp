// One copy of the program finishing a game: waits until its standard input
// closes, so that every copy starts at the same moment, then lets the
// results screen's creation enter PLAYER's SCORE and LINES into the score
// file in FOLDER. Exits with 1, the reason on standard error, when the
// result could not be entered.
#include <QCoreApplication>

#include <cstdlib>
#include <iostream>
#include <unistd.h>

#include "screens/results/results_screen.h"

int main(int argc, char** argv) {
  using namespace falbrik;
  if (argc != 5) {
    std::cerr << "usage: score_entrant FOLDER PLAYER SCORE LINES\n";
    return 2;
  }
  setenv("FALBRIK_HOME", argv[1], 1);
  QCoreApplication app(argc, argv);
  PublicVars vars;
  vars.playerName = argv[2];
  const GameResult result{std::atoi(argv[3]), static_cast<std::int16_t>(std::atoi(argv[4])), 0};
  char byte;
  while (read(STDIN_FILENO, &byte, 1) > 0) {}
  const Session session = SessionOf(vars.playerName);
  ResultsScreen results(
      ResultsScreenServices{vars, session, [] { return std::unique_ptr<SoundPlayer>(); }, {}, {}, {}});
  results.CheckScore(result, {}); // as a game over's, which enters the result
  // While another copy holds the lock, the screen waits from a timer.
  while (results.waitingForTables()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (results.resultFailure().empty()) return 0;
  std::cerr << results.resultFailure() << '\n';
  return 1;
}
