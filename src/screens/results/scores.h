#pragma once
// The results screen `Scores` from its creation until "Play Again" closes
// it: the two top-ten tables, the blink of the two notices, CheckScore, and
// the window, which is built only when the screen is first shown at a game
// over.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

#include "screens/results/scores_window.h"
#include "sound/sound_player.h"
#include "state/game_state.h"
#include "state/publicvars.h"
#include "storage/score_file.h"

namespace falbrik {

struct ScoresCallbacks {
  std::function<void()> playAgain;  // after its own steps: close this screen, open a new game
  std::function<void()> endProgram; // after its own steps: end the program at once
  // Shows the player a message box over the results window; may be empty.
  std::function<void(const std::string& text)> tellPlayer;
};

class Scores final : public QObject {
public:
  // Creation: the tables as designed, then the load, CheckScore.
  Scores(PublicVars& vars, const GameState& game, SoundPlayerFactory makeSoundPlayer, ScoresCallbacks callbacks);
  ~Scores() override;

  // The score file into the tables and the message of the day.
  void ReadScores();
  // The tables and the message of the day into the score file.
  FileResult WriteScores();
  // Re-reads the file and enters the game's score and line count into the
  // tables where they beat the player's best (EnterResult, check_score.h),
  // writing the file after each table entered; all of it under the score
  // file's lock, so no other copy's result is lost in between. A result that
  // cannot be written is taken out of the tables again and does not blink;
  // resultFailure() then says why.
  void CheckScore();

  // Builds the window when there is none, shows it and starts
  // `artificialload`, whose first tick does the first-show step.
  void Show();

  // The handlers, public so that tests can drive them without waiting.
  void ArtificialLoadTick(); // the first-show step, once, while visible
  void NewHighScoreTick();   // one 600 ms blink step
  void NewHighLinesTick();
  void PlayAgain(); // "Play Again", Enter
  void Exit();      // "Exit", Ctrl+X

  const ScoreTables& tables() const { return tables_; }
  // Why the last CheckScore could not enter the result; empty when it could.
  const std::string& resultFailure() const { return resultFailure_; }
  bool blinkScore() const { return blinkScore_; }
  bool blinkLines() const { return blinkLines_; }
  ScoresWindow* window() const { return window_.get(); }
  const QTimer& artificialLoadTimer() const { return artificialload_; }
  const QTimer& newHighScoreTimer() const { return tmrNewHighScore_; }
  const QTimer& newHighLinesTimer() const { return tmrNewHighLines_; }
  // The end sound's player; null until the first-show step plays it.
  const SoundPlayer* endSound() const { return endsound_.get(); }

private:
  void NewHighScore();
  void NewHighLines();
  void ShowTables();
  FileResult EnterResults();
  void PlayEndSound();
  std::string SavedGamePath() const;

  PublicVars& vars_;
  const GameState& game_; // the game whose result is shown
  SoundPlayerFactory makeSoundPlayer_;
  ScoresCallbacks callbacks_;
  ScoreTables tables_ = ScoreTables::ResultsDesign();
  std::string resultFailure_;
  bool blinkScore_ = false;
  bool blinkLines_ = false;
  // What the notices show, kept so that a window built later shows the
  // same: hidden until the second tick of a blink.
  bool newHighScoreVisible_ = false;
  bool newHighLinesVisible_ = false;
  bool firstShowDone_ = false;
  QTimer artificialload_;
  QTimer tmrNewHighScore_;
  QTimer tmrNewHighLines_;
  std::unique_ptr<SoundPlayer> endsound_;
  std::unique_ptr<ScoresWindow> window_;
};

} // namespace falbrik
