#pragma once
// The window `Scores` of the results screen: the result line, the two
// top-ten tables, the two blinking notices and the two buttons over the
// background picture. It shows what it is given and reports the player's
// actions; the screen (ResultsScreen) decides everything else.

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

#include "screens/results/results_layout.h"
#include "storage/score_file.h"
#include "storage/table_record_names.h"
#include "ui/key_codes.h"

namespace falbrik {

// Which of the window's buttons has the keyboard focus.
enum class ResultsButton { None, PlayAgain, Exit };

// A name in one of the tables: its table and row, 0 the top.
struct TableName {
  KeptTable table;
  int row;
  bool operator==(const TableName&) const = default;
};

// Whether the row stands for a game some player played: a row the file
// has not replaced holds its designed placeholder, and a table that is not
// full is written with that placeholder's name in its empty rows.
inline bool IsPlayedEntry(const TableEntry& row) {
  return !row.caption && !row.name.empty() && row.name != kUnnamedRow;
}

struct ResultsActions {
  std::function<void()> playAgain; // "Play Again"
  std::function<void()> exit;      // "Exit"
  // A key press, seen before the focused button's, with the button that has
  // the focus. True when the key was used; the button never sees it then.
  std::function<bool(KeyPress key, ResultsButton focused)> keyDown;
  std::function<void()> closeAsked;           // the window manager's close
  std::function<void(TableName)> nameClicked; // a name in a table
};

class ResultsWindow final : public QWidget {
public:
  // Every control in its design state, the notices hidden.
  explicit ResultsWindow(ResultsActions actions);

  void ShowResult(const QString& score, const QString& lines);
  // The tables' texts; a row with a name takes the focus by Tab and can be
  // clicked, an empty one cannot.
  void ShowTables(const ScoreTables& tables);
  void ShowNewHighScore(bool visible);
  void ShowNewHighLines(bool visible);

  const ResultsControls& controls() const { return controls_; }
  // The name that has the keyboard focus, if one has.
  std::optional<TableName> FocusedName() const;
  QLabel& nameLabel(TableName name) const;
  QPushButton& againButton() const { return *controls_.playAgainButton; }
  QPushButton& exitButton() const { return *controls_.exitButton; }
  // The labels, for looking at what the window shows.
  const QLabel& yourScore() const { return *controls_.yourScoreLabel; }
  const QLabel& yourLines() const { return *controls_.yourLinesLabel; }
  const QLabel& newHighScore() const { return *controls_.newHighScoreLabel; }
  const QLabel& newHighLines() const { return *controls_.newHighLinesLabel; }
  const QLabel& scoreNumber(int row) const { return *controls_.tables.scorearray.at(row); }
  const QLabel& scoreName(int row) const { return *controls_.tables.susers.at(row); }
  const QLabel& linesNumber(int row) const { return *controls_.tables.linearray.at(row); }
  const QLabel& linesName(int row) const { return *controls_.tables.lusers.at(row); }

protected:
  // Keyboard preview: the window sees every key before its buttons do.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  ResultsButton FocusedButton() const;
  std::optional<TableName> NameOf(const QObject* label) const;

  ResultsActions actions_;
  QPixmap background_;
  ResultsControls controls_;
};

} // namespace falbrik
