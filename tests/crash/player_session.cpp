// One player's whole session with the data files, as the program runs it:
// the title screen's start (the player's files tidied, the tables and the
// settings read, "Continue Game" offered or not, a result kept from an
// earlier game entered), a game that ends with SCORE and LINES entered in
// the tables by the results screen's first showing, "Save / Exit" of a
// game, and the closing write of the sound setting. The folders come from
// the environment as in the program. Prints "continue: 1" or "continue: 0",
// then one "told: ..." line for each message the player would be shown.
//
// Where the score keeper writes the tables, a game enters only as its
// record: the game is then one really played, each piece dropped as it
// comes, from a seed the keeper deals (SCORE where it deals none), and its
// result is what its record replays (printed as "played: SCORE LINES";
// LINES is not used).
//
// With "exit" after LINES the player leaves by "Exit" as soon as the
// results screen shows, whether or not the result has come back from the
// tables, and the program ends at once.
#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "headless/record_play.h"
#include "headless/recording_game.h"
#include "screens/results/results_screen.h"
#include "sound/fake_sound_player.h"
#include "storage/app_folder.h"
#include "storage/player_files.h"
#include "storage/player_name.h"
#include "storage/saved_game.h"
#include "storage/settings.h"
#include "tables_client/result_entry.h"

namespace {

// One line per message: the boxes' paragraph breaks become spaces.
void Tell(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  std::cout << "told: " << text << std::endl;
}

// A game played from `seed` to its end, each piece dropped as it comes: one
// tick brings the first piece in, and the drop key does the rest, so the
// game takes no more time than a deal just made allows.
falbrik::GameProof PlayedGame(std::uint64_t seed, falbrik::GameResult& result) {
  falbrik::RecordingGame game;
  game.engine().OpenControls();
  game.NewGame(seed);
  game.Tick();
  while (!game.state().gameEnded) game.Apply(falbrik::Move::Drop);
  result = falbrik::PlayRecord(game.record()).result;
  std::cout << "played: " << result.score << ' ' << result.lines << std::endl;
  return {game.record(), {}};
}

void WaitFor(const std::function<bool()>& waiting) {
  while (waiting()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The seed the keeper deals for the game, as the title asks for one; `none`
// when it deals none (a stand-in keeper that only takes records), and the
// keeper then tells why when the game's record comes.
std::uint64_t DealtSeed(std::uint64_t none) {
  falbrik::TablesClient tables;
  std::uint64_t dealt = none;
  tables.DealSeed([&](const falbrik::FileResult& result, std::uint64_t seed) {
    if (result) dealt = seed;
  });
  WaitFor([&] { return tables.waiting(); });
  return dealt;
}

} // namespace

int main(int argc, char** argv) {
  using namespace falbrik;
  const bool exitAtOnce = argc == 4 && std::strcmp(argv[3], "exit") == 0;
  if (argc != 3 && !exitAtOnce) {
    std::cerr << "usage: player_session SCORE LINES [exit]\n";
    return 2;
  }
  // The results window is shown, on no display.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  PublicVars vars;
  GameState game;
  vars.playerName = GetPlayerName();
  if (const FileResult tidied = TidyPlayerFiles(vars.playerName); !tidied) Tell(tidied.reason());
  ReadSettings(PlayerSettingsPath(vars.playerName), vars);
  std::cout << "continue: " << (HasSavedGame(PlayerSavedGamePath(vars.playerName)) ? 1 : 0) << std::endl;

  FakeSound silence; // a missing file, played as nothing
  const Session session = SessionOf(vars.playerName);
  ResultsScreen results(ResultsScreenServices{
      vars, session, silence.Factory(), {}, [] {}, [](QWidget*, const std::string& text) { Tell(text); }});
  results.ReadScores(); // the title screen's reading
  {
    TablesClient tables;
    ResultEntry kept(tables, ScoreOfRecord);
    kept.EnterKept(vars.playerName, [](const std::string& told) {
      if (!told.empty()) Tell(told);
    });
    WaitFor([&] { return tables.waiting(); });
  }

  GameResult result{std::atoi(argv[1]), static_cast<std::int16_t>(std::atoi(argv[2])), 0};
  GameProof proof;
  if (!session.tables.keeper.empty()) proof = PlayedGame(DealtSeed(static_cast<std::uint64_t>(result.score)), result);
  game.score = result.score;
  game.linesCleared = result.lines;
  results.ShowAtGameOver(result, proof);
  results.ArtificialLoadTick();
  if (exitAtOnce) {
    results.Exit();
    return 0;
  }
  WaitFor([&] { return results.waitingForTables(); });

  if (const FileResult saved =
          SaveGame(PlayerSavedGamePath(vars.playerName), game, MoveTraces{}, SavedGameMarks{}, vars.playerName);
      !saved)
    Tell(saved.reason());
  if (const FileResult kept = WriteSoundSetting(PlayerSettingsPath(vars.playerName), vars.soundOff); !kept)
    Tell(kept.reason());
  return 0;
}
