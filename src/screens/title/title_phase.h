#pragma once
// Where the title window is in its life, and the one rule of what that
// allows the player's presses and keys.

namespace falbrik {

enum class TitlePhase {
  Closed,  // no window: before the first opening, and from a closing to the next opening
  Open,    // the window is built: its load sequence runs, or it is shown
  Closing, // the closing steps run: the timers stop, the music and the window go
};

// Whether a press (a button, Enter, Ctrl+X, the window manager's close) acts
// in `phase`: only on a window that is open and not on its way out.
constexpr bool TakesPresses(TitlePhase phase) { return phase == TitlePhase::Open; }

} // namespace falbrik
