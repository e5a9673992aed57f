#include "ui/score_table_labels.h"

namespace falbrik {

void ShowTables(const ScoreTableLabels& labels, const ScoreTables& tables) {
  for (int row = 0; row < kTableEntries; ++row) {
    labels.scorearray[row]->setText(QString::fromStdString(tables.scorearray[row]));
    labels.susers[row]->setText(QString::fromStdString(tables.susers[row]));
    labels.linearray[row]->setText(QString::fromStdString(tables.linearray[row]));
    labels.lusers[row]->setText(QString::fromStdString(tables.lusers[row]));
  }
}

} // namespace falbrik
