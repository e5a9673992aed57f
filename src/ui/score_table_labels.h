#pragma once
// The labels of the two top-ten tables, as the results screen and the game
// screen's side panel both show them.

#include <QLabel>

#include <array>

#include "storage/score_file.h"

namespace falbrik {

// One label per table cell, row 0 the top; the window owns them.
struct ScoreTableLabels {
  std::array<QLabel*, kTableEntries> scorearray{}, susers{}, linearray{}, lusers{};
};

// Puts every cell's text, as plain text: the one place where the game's
// side panel and the results screen turn the tables' numbers into words.
void ShowTables(const ScoreTableLabels& labels, const ScoreTables& tables);

} // namespace falbrik
