#pragma once
// How a screen holds its window, the same in every screen: the screen alone
// owns it, from the opening that builds it to the closing that lets it go.
// A screen closes its window from inside the window's own handlers (a click,
// a key), so closing hides the window at once and leaves its deletion to the
// event loop, once that handler has returned; the screen forgets it at once,
// so that nothing the screen does afterwards reaches a window on its way
// out. A window still open when the screen goes is deleted with it, without
// any closing steps. The window manager's close never deletes a window: each
// window ignores it and tells its screen, which decides.

#include <memory>
#include <utility>

namespace falbrik {

template <typename Window>
class OwnedWindow {
public:
  // Builds a fresh window; one still open is closed first.
  template <typename... Args>
  Window& Open(Args&&... args) {
    Close();
    window_ = std::make_unique<Window>(std::forward<Args>(args)...);
    return *window_;
  }

  // Hides the window now and deletes it once the event loop next runs.
  void Close() {
    if (!window_) return;
    window_->hide();
    window_.release()->deleteLater();
  }

  Window* get() const { return window_.get(); }
  Window* operator->() const { return window_.get(); }
  explicit operator bool() const { return window_ != nullptr; }

private:
  std::unique_ptr<Window> window_;
};

} // namespace falbrik
