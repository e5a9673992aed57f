#pragma once
// The controls of the game window in their design state, built from tables
// of (control, twips, look).

#include <QLabel>

#include <array>

#include "state/game_state.h"
#include "storage/score_file.h"
#include "ui/label_button.h"
#include "ui/score_table_labels.h"
#include "ui/square_field.h"

namespace falbrik {

// The client area, in twips.
inline constexpr int kGameWindowWidth = 10710;
inline constexpr int kGameWindowHeight = 9045;

// The controls the program touches; the window owns them all. Each keeps
// the program's own control name as its objectName, given beside it.
struct GameControls {
  SquareField* board = nullptr;    // Shape1
  SquareField* preview = nullptr;  // Shape3
  QLabel* score = nullptr;         // Label3
  QLabel* lines = nullptr;         // lblLines
  QLabel* level = nullptr;         // lblLevel
  LabelButton* newGame = nullptr;  // lblMain
  LabelButton* pause = nullptr;    // lblpause
  LabelButton* resume = nullptr;   // lblResume
  LabelButton* about = nullptr;    // lblAbout
  LabelButton* commands = nullptr; // Label9(1)
  LabelButton* soundOff = nullptr; // lblSoundOff
  LabelButton* soundOn = nullptr;  // lblSoundOn
  LabelButton* exit = nullptr;     // lblExit
  QLabel* aboutText = nullptr;     // text1
  ScoreTableLabels tables;         // scorearray1.., susers1.., linearray1.., lusers1..
};

// Creates every control of the window in its design state, from the picture
// at the back to the about text in front. The square fields draw the
// game's grids.
GameControls BuildGameControls(QWidget& window, const GameState& game);

} // namespace falbrik
