#pragma once
// The results screen as the rest of the program sees it. The app holds one
// for the whole run; the screen itself (Scores) is created hidden by the
// first use, shown at a game over and closed by "Play Again", so that the
// next use creates it afresh and its load enters the result again.

#include <functional>
#include <memory>
#include <string>

#include "screens/results/scores.h"

namespace falbrik {

struct ResultsCallbacks {
  std::function<void()> playAgain;  // open a new game screen
  std::function<void()> endProgram; // end the program at once
  // Shows the player a message box over the given window; may be empty.
  std::function<void(QWidget* owner, const std::string& text)> tellPlayer;
};

class ResultsScreen {
public:
  ResultsScreen(PublicVars& vars, const GameState& game, SoundPlayerFactory makeSoundPlayer, ResultsCallbacks callbacks);
  ~ResultsScreen();

  // ReadScores of the screen, creating it hidden first when there is none
  // (its load then runs CheckScore).
  void ReadScores();
  // WriteScores of the screen, creating it first when there is none.
  FileResult WriteScores();
  // Sets the message of the day: reads the file, asks with the current
  // message, then under the score file's lock reads the tables again and
  // writes them with the answer, so that only the message changes. The
  // reason when the message could not be written.
  FileResult SetMotd(const std::function<std::string(const std::string& current)>& ask);
  // Game over: shows the screen, creating it first when there is none.
  void ShowAtGameOver();

  // The screen, or null when there is none.
  Scores* screen() const { return screen_.get(); }

private:
  Scores& Screen();
  void CloseScreen();

  PublicVars& vars_;
  const GameState& game_; // the game whose result is shown
  SoundPlayerFactory makeSoundPlayer_;
  ResultsCallbacks callbacks_;
  std::unique_ptr<Scores> screen_;
};

} // namespace falbrik
