#pragma once
// The results screen `Scores`. The app holds one for the whole run. Its
// load (the tables as designed) runs at the first use; the window is built
// only when a game over first shows the screen. A game over that finds the
// screen closed loads it and enters the result at once (CheckScore), as the
// first-show step does again. "Play Again" closes the screen, so that the
// next game over loads it afresh. Reading the tables never enters anything.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/results/results_window.h"
#include "headless/record_play.h"
#include "tables_client/game_proof.h"
#include "tables_client/result_entry.h"
#include "tables_client/tables_client.h"
#include "sound/sound_player.h"
#include "state/game_result.h"
#include "state/publicvars.h"
#include "storage/score_file.h"
#include "storage/session.h"
#include "ui/owned_window.h"

namespace falbrik {

struct ResultsScreenServices {
  PublicVars& vars;       // program-wide
  const Session& session; // the player's files and the tables' place
  SoundPlayerFactory makeSoundPlayer;

  std::function<void()> playAgain;  // after the screen's own steps: open a new game screen
  std::function<void()> endProgram; // after the screen's own steps: end the program at once
  // Shows the player a message box over the given window; may be empty.
  std::function<void(QWidget* owner, const std::string& text)> tellPlayer;
  // Opens the watch window on the game that set the entry of `storedName`
  // in `table`, over `owner`; may be empty.
  std::function<void(KeptTable table, const std::string& storedName, QWidget* owner)> watch = {};
};

class ResultsScreen final : public QObject {
public:
  explicit ResultsScreen(ResultsScreenServices services);
  // Keeps a result still on its way into the tables, as "Exit" does.
  ~ResultsScreen() override;

  // The score file into the tables and the message of the day, entering
  // nothing; the screen is loaded first when it is closed.
  void ReadScores();
  // Game over with the finished game's result, and its record: when the
  // screen is closed it is loaded and the result entered (CheckScore); the
  // window is built when there is none, shown, and `artificialload`
  // started, whose first tick does the first-show step.
  void ShowAtGameOver(const GameResult& result, GameProof proof);

  // Re-reads the file and enters the game's score and line count into the
  // tables where they beat the player's best (ScoreBoard::EnterResult),
  // writing the file after each table entered; all of it under the score
  // file's lock, so no other copy's result is lost in between. A result that
  // cannot be written is taken out of the tables again and does not blink;
  // resultFailure() then says why, and the result is kept to be entered
  // later (ResultEntry). Loads the screen first when it is closed. While
  // another copy holds the lock the window keeps painting, and all of this
  // follows when the wait ends (waitingForTables() until then). Where the
  // score keeper writes the tables, it proves the game's record instead and
  // enters what the record replays, once for each game; a record that
  // proves nothing is not sent, and the player is told, as of a game the
  // keeper does not confirm, that the game could not be confirmed.
  void CheckScore(const GameResult& result, GameProof proof);

  // The handlers, public so that tests can drive them without waiting.
  void ArtificialLoadTick(); // the first-show step, once, while visible
  void NewHighScoreTick();   // one 600 ms blink step
  void NewHighLinesTick();
  void PlayAgain(); // "Play Again", Enter
  // "Exit", Ctrl+X: a result still on its way into the tables is kept to
  // be entered later, and the program ends without waiting for it.
  void Exit();
  // A key press in the window, with the button that has the focus. True
  // when the key was one of the screen's own.
  // Enter on a name in a table watches its game.
  bool KeyDown(KeyPress key, ResultsButton focused);
  // A name in a table clicked, or Enter on it: the watch window opens on
  // the game that set its entry.
  void Watch(TableName name);
  // The window manager's close is "Exit", so that the sound setting is
  // written and a result on its way is kept as the button does.
  void CloseAsked() { Exit(); }

  // True from the load until "Play Again" closes the screen.
  bool isLoaded() const { return loaded_; }
  // The result the last game over showed.
  const GameResult& result() const { return result_; }
  const ScoreTables& tables() const { return tables_; }
  // Why the last CheckScore could not enter the result; empty when it could.
  const std::string& resultFailure() const { return resultFailure_; }
  bool blinkScore() const { return blinkScore_; }
  bool blinkLines() const { return blinkLines_; }
  const ResultsScreenServices& services() const { return services_; }
  // The window, or null until a game over shows the screen.
  ResultsWindow* window() const { return window_.get(); }
  const QTimer& artificialLoadTimer() const { return artificialload_; }
  const QTimer& newHighScoreTimer() const { return tmrNewHighScore_; }
  const QTimer& newHighLinesTimer() const { return tmrNewHighLines_; }
  // True while a change of the tables waits for another copy's lock or for
  // the score keeper.
  bool waitingForTables() const { return tablesClient_.waiting(); }
  // The end sound's player; null until the first-show step plays it.
  const SoundPlayer* endSound() const { return endsound_.get(); }

private:
  void Load();
  void LoadIfClosed();
  void CloseScreen();
  void ReadTables();
  void NewHighScore();
  void NewHighLines();
  void ShowTables();
  // Enters the game's result; the first-show step's entry is `told`: what
  // became of it is told, and after a result that entered, the one kept
  // from an earlier game follows.
  void EnterResult(bool told);
  void ResultChecked(const TablesClient::Entry& entry);
  void EnterKeptResult();
  void BlinkEntered(const EnteredTables& entered);
  // Tells the player once the first-show step has played the end sound.
  void Tell(std::string text);
  void TellWaiting();
  void PlayEndSound();
  std::string SavedGamePath() const;

  ResultsScreenServices services_;
  bool loaded_ = false;
  GameResult result_;
  GameProof proof_; // the last game over's record
  ScoreTables tables_ = ScoreTables::ResultsDesign();
  std::string resultFailure_;
  bool blinkScore_ = false;
  bool blinkLines_ = false;
  // What the notices show, kept so that a window built later shows the
  // same: hidden until the second tick of a blink.
  bool newHighScoreVisible_ = false;
  bool newHighLinesVisible_ = false;
  bool firstShowDone_ = false;
  bool mayTell_ = false;             // the first-show step has played the end sound
  std::vector<std::string> toTell_;  // what waits for it
  bool telling_ = false;             // a box of toTell_'s is open
  bool untrustedTablesTold_ = false; // said once a run
  TablesClient tablesClient_{[this] { return services_.session.tables; }};
  ResultEntry resultEntry_{tablesClient_, ScoreOfRecord};
  QTimer artificialload_;
  QTimer tmrNewHighScore_;
  QTimer tmrNewHighLines_;
  std::unique_ptr<SoundPlayer> endsound_;
  OwnedWindow<ResultsWindow> window_;
};

} // namespace falbrik
