#pragma once
// The controls of the results window in their design state, built from
// tables of (control, caption, twips, look).

#include <QLabel>
#include <QPushButton>

#include "ui/score_table_labels.h"

namespace falbrik {

// The name a table's row shows until a player's name fills it.
inline constexpr const char* kUnnamedRow = "--------";

// The client area, in twips.
inline constexpr int kResultsWindowWidth = 11910;
inline constexpr int kResultsWindowHeight = 6825;

// The controls the program touches; the window owns them all. Each keeps
// the program's own control name as its objectName.
struct ResultsControls {
  QLabel* yourLinesLabel = nullptr;       // yourlines
  QLabel* yourScoreLabel = nullptr;       // yourscore
  ScoreTableLabels tables;                // scorearray1.., susers1.., linearray1.., lusers1..
  QLabel* newHighScoreLabel = nullptr;    // lblNewHighScore
  QLabel* newHighLinesLabel = nullptr;    // lblNewHighLines
  QPushButton* playAgainButton = nullptr; // cmdAgain, the default button
  QPushButton* exitButton = nullptr;      // cmdExit
};

// Creates every control on `window` (already of its design size), from the
// black panels at the back to the buttons in front; the notices hidden.
ResultsControls BuildResultsControls(QWidget& window);

} // namespace falbrik
