#pragma once
// The window `Falbrik` in which a game is played: its controls, its three
// timers, its keys, and the steps of a game's life (opening, pausing, the
// sound, leaving, the end of a game).

#include <QTimer>
#include <QWidget>

#include <memory>

#include "engine/game_view.h"
#include "screens/game/game_layout.h"
#include "sound/sound_player.h"
#include "storage/saved_game.h"
#include "ui/key_codes.h"

namespace falbrik {

class GameScreen;

class GameWindow final : public QWidget, public GameView, private MessageSink {
public:
  // The controls in their design state, the engine's squares and labels with
  // them, and all three timers running.
  explicit GameWindow(GameScreen& screen);
  ~GameWindow() override;

  // GameView: what the engine asks of the screen.
  void SetTickPeriod(std::chrono::milliseconds period) override;
  void TakeFocus() override;
  void GameOver() override; // gameover

  // The opening: a new game, or in resume mode the saved game restored;
  // then the side panel.
  void OpenGame();
  // The end of the opening: the game music opened and the sound steps.
  void OpenMusic();
  // The closing steps; they run once, and the window then goes. False when
  // the game the player chose to save could not be saved: the player is
  // told, and the window stays open with the game paused.
  bool CloseScreen();
  bool closing() const { return closing_; }

  // The player's actions.
  void SaveAndExit();  // "Save / Exit", Ctrl+X
  void NewGame();      // "New Game"
  void PauseGame();    // "Pause Game", "About Falbrik"
  void Resume();       // "Resume"
  void Commands();     // "Commands"
  void TurnSoundOff(); // "Turn Sound Off"
  void TurnSoundOn();  // "Turn Sound On"
  void FormKeyDown(KeyPress key);

  // What each timer does at its tick; tests call them to drive time.
  void OnGameTimer();  // GAMETIMER: the gravity tick
  void OnMultiplier(); // multiplier
  void OnMusicTimer(); // tmrPlay: the music restart

  const GameControls& controls() const { return controls_; }
  bool gameTimerRunning() const { return gameTimer_.isActive(); }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void ShowMessage(std::string_view text) override; // LoadGame's message
  void ConnectControls();
  void StartTimer(QTimer& timer, const char* name, int milliseconds, void (GameWindow::*tick)());
  void Pause();
  void KeepGameAfterFailedSave(bool wasRunning, const std::string& reason);
  void ReadScores();
  void SyncView(); // repaints the squares and labels the engine changed
  bool Paused() const;

  GameScreen& screen_;
  GameControls controls_;
  QTimer gameTimer_;  // GAMETIMER
  QTimer multiplier_; // multiplier
  QTimer musicTimer_; // tmrPlay
  std::unique_ptr<SoundPlayer> music_; // tegoMusic
  bool closing_ = false;
};

} // namespace falbrik
