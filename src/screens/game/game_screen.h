#pragma once
// The game screen: the steps of a game's life (opening, pausing, the sound,
// leaving, the end of a game), the player's keys, the three timers and the
// game music. It lives for the whole run; its window is built fresh at
// every opening and goes when it closes.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

#include "engine/engine.h"
#include "headless/recording_game.h"
#include "screens/game/game_phase.h"
#include "screens/game/game_window.h"
#include "state/game_result.h"
#include "state/game_start.h"
#include "state/publicvars.h"
#include "storage/session.h"
#include "sound/sound_player.h"
#include "storage/saved_game.h"
#include "tables_client/game_proof.h"
#include "ui/dialogs.h"
#include "ui/key_codes.h"
#include "ui/owned_window.h"

namespace falbrik {

struct GameScreenServices {
  PublicVars& vars;       // program-wide
  const Session& session; // the player's files and the tables' place
  // The seed of each game as it starts, new or continued: its pieces come
  // from it alone. Where the score keeper writes the tables, a seed it did
  // not deal comes with why (GameSeeds::Take).
  std::function<GameSeed()> gameSeed;
  Dialogs& dialogs;
  SoundPlayerFactory makeSoundPlayer;
  std::function<void()> endProgram; // "Save / Exit" and Ctrl+X, after the closing steps
  // Game over, with the finished game's result and its record; runs once
  // the window has gone.
  std::function<void(const GameResult&, const GameProof&)> showResults;
};

// Why the game screen closes, which decides whether the player is asked to
// save the game.
enum class CloseReason {
  Leave,    // "Save / Exit", Ctrl+X: the player is asked
  GameOver, // the game has ended: nothing is left to save
};

class GameScreen final : public QObject {
public:
  explicit GameScreen(GameScreenServices services);
  ~GameScreen() override; // a window still open goes without its closing steps

  // Opens the screen in one window: a new game, running, or the player's
  // saved game restored and paused. While a window is open it only brings
  // that window forward.
  void Open(GameStart start);

  // The open window, or null while the screen is closed.
  GameWindow* window() const { return window_.get(); }

  const GameScreenServices& services() const { return services_; }
  PublicVars& vars() const { return services_.vars; }
  // The game lives as long as the screen; a window only while it is open.
  // Read only: the engine alone changes the game.
  const GameState& game() const { return recording_.state(); }
  // The game's record so far (storage/game_record.h).
  const RecordingGame& recording() const { return recording_; }
  // gameover: this screen closes, then the results screen opens.
  void GameOver();

  GamePhase phase() const { return phase_; }
  // True while the closing steps run.
  bool closing() const { return phase_ == GamePhase::AskingToSave || phase_ == GamePhase::Closing; }

  // The player's actions; each does what the phase allows it
  // (screens/game/game_phase.h), and nothing otherwise.
  void SaveAndExit();  // "Save / Exit", Ctrl+X
  void NewGame();      // "New Game"
  void PauseGame();    // "Pause Game", "About Falbrik"
  void Resume();       // "Resume"
  void Commands();     // "Commands"
  void TurnSoundOff(); // "Turn Sound Off"
  void TurnSoundOn();  // "Turn Sound On"
  void FormKeyDown(KeyPress key);
  // The window manager's close leaves the game as "Save / Exit" does, so
  // that the save prompt and the sound setting are never skipped.
  void CloseAsked() { SaveAndExit(); }

  // What each timer does at its tick; tests call them to drive time.
  void OnGameTimer();  // GAMETIMER: the gravity tick
  void OnMultiplier(); // multiplier
  void OnMusicTimer(); // tmrPlay: the music restart

private:
  // The phase, and with it the timers as TimersIn says.
  void SetPhase(GamePhase phase);
  bool Allowed(GameAction action) const { return Allows(phase_, action); }
  void ShowMessage(std::string_view text);
  // What a tick or a key did, acted on once the engine has returned.
  void AfterStep(const StepResult& step, bool fromTick);
  void TakeFocus();
  // The window over the controls in their design state, the game's clock
  // running.
  void CreateWindow();
  // A fresh game on the board, the tables beside it.
  void StartNewGame();
  // The saved game restored over the new game's, then paused.
  void ContinueSavedGame();
  // The end of the opening: the game music opened and the sound steps.
  void OpenMusic();
  // Where the score keeper proves the games: why this game's record cannot
  // prove it (not the whole game's, or from a seed the keeper did not
  // deal); empty when it may.
  std::string WhyRecordProvesNothing() const;
  // Tells the player, as the game starts, that its result cannot enter the
  // machine's tables, and why; nothing when it can.
  void TellIfResultCannotEnter();
  // "Resume" after the pause or after the "New Game" box.
  void ResumeSteps();
  // gameover, where the phase allows it or "New Game" was answered Yes.
  void EndTheGame();
  // The sound setting into the settings file; a failure is told once a run.
  void WriteSoundSettingOrTell();
  // The closing steps; they run once, and the window then goes. False when
  // the game the player chose to save could not be saved: the player is
  // told, and the window stays open with the game paused.
  bool CloseScreen(CloseReason reason);
  void KeepGameAfterFailedSave(GamePhase before, const std::string& reason);
  void ReadScores();
  void SyncView(); // repaints the squares and labels the engine changed

  // Tests and benchmarks set a game up, and watch its timer, through
  // GameScreenSetup.
  friend struct GameScreenSetup;
  Engine& engine() { return recording_.engine(); }

  GameScreenServices services_;
  // The engine, and the record of every event this opening's game gave it.
  RecordingGame recording_;
  // Why this game's seed proves nothing, where the keeper proves the games:
  // the keeper did not deal it. Empty for a dealt seed.
  std::string seedNotDealt_;
  // What this run's games did that a saved game records beside the game;
  // run-long, as the screen's variables are.
  SavedGameMarks marks_;
  QTimer gameTimer_;                   // gravity: one tick a period (object name GAMETIMER)
  QTimer multiplier_;                  // the multiplier's second, for the four-line bonus
  QTimer musicTimer_;                  // restarts the game music at its end (object name tmrPlay)
  std::unique_ptr<SoundPlayer> music_; // the game music, one player for each opening
  GamePhase phase_ = GamePhase::Closed;
  OwnedWindow<GameWindow> window_;
};

} // namespace falbrik
