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
#include "screens/game/game_window.h"
#include "state/publicvars.h"
#include "storage/session.h"
#include "sound/sound_player.h"
#include "storage/saved_game.h"
#include "ui/dialogs.h"
#include "ui/key_codes.h"
#include "ui/owned_window.h"

namespace falbrik {

struct GameScreenServices {
  PublicVars& vars;       // program-wide
  const Session& session; // the player's files and the tables' place
  Random& random;         // the program's one generator, which draws the pieces
  Dialogs& dialogs;
  SoundPlayerFactory makeSoundPlayer;
  std::function<void()> endProgram;  // "Save / Exit" and Ctrl+X, after the closing steps
  std::function<void()> showResults; // game over; runs once the window has gone
};

// Where the open game is in its life. The screen holds it; the widgets only
// show it.
enum class GamePhase {
  Closed,       // no window
  Running,      // pieces fall
  Paused,       // the board hidden, the about text shown
  AskingToSave, // leaving: "Would you like to SAVE this game?" is open
  Closing,      // the closing steps run; the window goes at their end
};

// Why the game screen closes, which decides whether the player is asked to
// save the game.
enum class CloseReason {
  Leave,       // "Save / Exit", Ctrl+X: the player is asked
  GameOver,    // the game has ended: nothing is left to save
  ReopenSaved, // the new game's window gives way to the saved game's
};

class GameScreen final : public QObject {
public:
  explicit GameScreen(GameScreenServices services);
  ~GameScreen() override; // a window still open goes without its closing steps

  // Opens the screen: a new game, or, when the player has a saved game and
  // the title screen said so, that game restored and paused. While a window
  // is open it only brings that window forward.
  void Open();

  // The open window, or null while the screen is closed.
  GameWindow* window() const { return window_.get(); }

  const GameScreenServices& services() const { return services_; }
  PublicVars& vars() const { return services_.vars; }
  // The game lives as long as the screen; a window only while it is open.
  Engine& engine() { return engine_; }
  // Read only: the engine alone changes the game.
  const GameState& game() const { return engine_.state(); }
  // gameover: this screen closes, then the results screen opens.
  void GameOver();

  // The opening: a new game, or in resume mode the saved game restored;
  // then the side panel.
  void OpenGame();
  // The end of the opening: the game music opened and the sound steps.
  void OpenMusic();
  // The closing steps; they run once, and the window then goes. False when
  // the game the player chose to save could not be saved: the player is
  // told, and the window stays open with the game paused.
  bool CloseScreen(CloseReason reason);
  GamePhase phase() const { return phase_; }
  // True while the closing steps run.
  bool closing() const { return phase_ == GamePhase::AskingToSave || phase_ == GamePhase::Closing; }

  // The player's actions; they do nothing unless the game is running or
  // paused.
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

  bool gameTimerRunning() const { return gameTimer_.isActive(); }

private:
  void ShowMessage(std::string_view text);
  // What a tick or a key did, acted on once the engine has returned.
  void AfterStep(const StepResult& step, bool fromTick);
  void TakeFocus();
  GameWindow& CreateWindow();
  GameWindow& ContinueSavedGame();
  void Pause();
  void KeepGameAfterFailedSave(GamePhase before, const std::string& reason);
  void ReadScores();
  void SyncView(); // repaints the squares and labels the engine changed
  bool Playing() const { return phase_ == GamePhase::Running || phase_ == GamePhase::Paused; }

  GameScreenServices services_;
  Engine engine_{services_.random};
  QTimer gameTimer_;                   // GAMETIMER
  QTimer multiplier_;                  // multiplier
  QTimer musicTimer_;                  // tmrPlay
  std::unique_ptr<SoundPlayer> music_; // tegoMusic, one for each opening
  GamePhase phase_ = GamePhase::Closed;
  OwnedWindow<GameWindow> window_;
};

} // namespace falbrik
