#include "screens/game/game_screen.h"

#include "screens/game/game_window.h"

namespace falbrik {

GameScreen::GameScreen(GameScreenServices services) : services_(std::move(services)) {}

GameScreen::~GameScreen() {
  services_.relay.SetTarget(nullptr);
  delete window_;
}

GameWindow& GameScreen::CreateWindow() {
  auto* window = new GameWindow(*this);
  window_ = window;
  services_.relay.SetTarget(window);
  return *window;
}

void GameScreen::WindowClosed(GameWindow& window) {
  if (services_.relay.target() == &window) services_.relay.SetTarget(nullptr);
  if (window_ == &window) window_ = nullptr;
}

void GameScreen::Open() {
  // One game at a time: the title screen, created again from the key screen
  // while a game runs, only brings that game forward.
  if (window_ != nullptr) {
    window_->raise();
    window_->activateWindow();
    return;
  }
  GameWindow* window = &CreateWindow();
  window->OpenGame();
  const PublicVars& vars = this->vars();
  if (!vars.resumeFlag && vars.savedGameExists) window = &ContinueSavedGame(*window);
  // The first opening ends on the reopened window.
  window->OpenMusic();
  window->show();
  window->activateWindow();
}

// Closes the new game's window and opens the saved game in a new one,
// paused with the about text.
GameWindow& GameScreen::ContinueSavedGame(GameWindow& first) {
  PublicVars& vars = this->vars();
  vars.resumeFlag = true;
  first.CloseScreen();
  GameWindow& second = CreateWindow();
  second.OpenGame();
  second.OpenMusic();
  vars.resumeFlag = false;
  second.PauseGame();
  return second;
}

} // namespace falbrik
