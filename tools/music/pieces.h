#pragma once
// The program's three sounds, composed for it.

#include "mixer.h"

namespace falbrik::music {

// Title screen music, 17.5 s.
Piece TitleMusic();
// Game music, exactly 35.4 s: the game screen starts it again every 35.4 s,
// so its end falls on the restart. Sixteen bars in D major, the last one
// left to die away.
Piece GameMusic();
// End of game, 3.4 s.
Piece EndOfGameSound();

} // namespace falbrik::music
