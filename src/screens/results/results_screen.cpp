#include "screens/results/results_screen.h"

#include "storage/app_folder.h"

namespace falbrik {

ResultsScreen::ResultsScreen(PublicVars& vars, const GameState& game, SoundPlayerFactory makeSoundPlayer, ResultsCallbacks callbacks)
    : vars_(vars), game_(game), makeSoundPlayer_(std::move(makeSoundPlayer)), callbacks_(std::move(callbacks)) {}

ResultsScreen::~ResultsScreen() = default;

Scores& ResultsScreen::Screen() {
  if (!screen_) {
    ScoresCallbacks callbacks{[this] {
                                CloseScreen();
                                callbacks_.playAgain();
                              },
                              [this] { callbacks_.endProgram(); },
                              [this](const std::string& text) {
                                if (callbacks_.tellPlayer) callbacks_.tellPlayer(screen_->window(), text);
                              }};
    screen_ = std::make_unique<Scores>(vars_, game_, makeSoundPlayer_, std::move(callbacks));
  }
  return *screen_;
}

// "Play Again" runs inside the screen's own click or key handler, so the
// screen is hidden now and destroyed once that handler has returned.
void ResultsScreen::CloseScreen() {
  Scores* closing = screen_.release();
  if (closing->window()) closing->window()->hide();
  closing->deleteLater();
}

void ResultsScreen::ReadScores() { Screen().ReadScores(); }

FileResult ResultsScreen::WriteScores() { return Screen().WriteScores(); }

FileResult ResultsScreen::SetMotd(const std::function<std::string(const std::string& current)>& ask) {
  Screen().ReadScores();
  const std::string answer = ask(vars_.motd);
  // The box may stay open for long: the lock is taken only for the final
  // read and write, and no other copy's result is lost meanwhile.
  FileResult written = FileResult::Done();
  const FileResult locked = WithScoreFileLocked(AppPath(kScoreFileName), [&] {
    Scores& screen = Screen();
    screen.ReadScores();
    vars_.motd = answer;
    written = screen.WriteScores();
  });
  return locked ? written : locked;
}

void ResultsScreen::ShowAtGameOver() { Screen().Show(); }

} // namespace falbrik
