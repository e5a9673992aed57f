// One player's whole session with the data files, as the program runs it:
// the title screen's start (the player's files tidied, the tables and the
// settings read, "Continue Game" offered or not), a game that ends with
// SCORE and LINES entered in the tables, "Save / Exit" of a game, and the
// closing write of the sound setting. The folders come from the environment
// as in the program. Prints "continue: 1" or "continue: 0", then one
// "told: ..." line for each message the player would be shown.
#include <QCoreApplication>

#include <cstdlib>
#include <iostream>

#include "screens/results/results_screen.h"
#include "storage/app_folder.h"
#include "storage/player_files.h"
#include "storage/player_name.h"
#include "storage/saved_game.h"
#include "storage/settings.h"

int main(int argc, char** argv) {
  using namespace falbrik;
  if (argc != 3) {
    std::cerr << "usage: player_session SCORE LINES\n";
    return 2;
  }
  QCoreApplication app(argc, argv);
  const auto tell = [](const std::string& text) { std::cout << "told: " << text << '\n'; };
  PublicVars vars;
  GameState game;
  vars.playerName = GetPlayerName();
  if (const FileResult tidied = TidyPlayerFiles(vars.playerName); !tidied) tell(tidied.reason());
  ReadSettings(PlayerSettingsPath(vars.playerName), vars);
  std::cout << "continue: " << (HasSavedGame(PlayerSavedGamePath(vars.playerName)) ? 1 : 0) << '\n';

  game.score = std::atoi(argv[1]);
  game.linesCleared = static_cast<std::int16_t>(std::atoi(argv[2]));
  ResultsScreen results(ResultsScreenServices{vars, game, [] { return std::unique_ptr<SoundPlayer>(); }, {}, {}, {}});
  results.ReadScores(); // the title screen's reading, whose load enters the result
  while (results.waitingForTables()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (!results.resultFailure().empty()) tell(results.resultFailure());

  if (const FileResult saved = SaveGame(PlayerSavedGamePath(vars.playerName), game, vars.playerName); !saved)
    tell(saved.reason());
  if (const FileResult kept = WriteSoundSetting(PlayerSettingsPath(vars.playerName), vars.soundOff); !kept)
    tell(kept.reason());
  return 0;
}
