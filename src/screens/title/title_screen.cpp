#include "screens/title/title_screen.h"

#include "screens/title/title_window.h"

namespace falbrik {

TitleScreen::TitleScreen(TitleScreenServices services) : services_(std::move(services)) {}

TitleScreen::~TitleScreen() { delete window_.data(); }

void TitleScreen::Show() {
  if (window_) {
    window_->show();
    window_->raise();
    window_->activateWindow();
    return;
  }
  auto* window = new TitleWindow(services_);
  window_ = window;
  window->Load();
  if (window_) window_->ShowLoaded();
}

} // namespace falbrik
