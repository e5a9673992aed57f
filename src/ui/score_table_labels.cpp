/*
 * Copies the score and line tables into their labels, one row at a time.
 */
#include "ui/score_table_labels.h"

namespace falbrik {

void ShowTables(const ScoreTableLabels& labels, const ScoreTables& tables) {
  // The label slots start out null, so the window must fill them all before this runs.
  for (int row = 0; row < kTableEntries; ++row) {
    labels.scorearray[row]->setText(QString::fromStdString(TableCaption(tables.score[row])));
    labels.susers[row]->setText(QString::fromStdString(tables.score[row].name));
    labels.linearray[row]->setText(QString::fromStdString(TableCaption(tables.lines[row])));
    labels.lusers[row]->setText(QString::fromStdString(tables.lines[row].name));
  }
}

} // namespace falbrik
