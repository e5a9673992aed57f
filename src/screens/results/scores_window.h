#pragma once
// The window of the results screen `Scores`: the result line, the two
// top-ten tables, the two blinking notices and the two buttons over the
// background picture. It shows what it is given and reports the player's
// actions; the screen decides everything else.

#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>

#include "storage/score_file.h"

class QLabel;

namespace falbrik {

// The client area, in twips.
inline constexpr int kScoresWindowWidth = 11910;
inline constexpr int kScoresWindowHeight = 6825;

struct ScoresWindowActions {
  std::function<void()> playAgain; // "Play Again", Enter
  std::function<void()> exit;      // "Exit", Ctrl+X
};

class ScoresWindow final : public QWidget {
public:
  // Every control in its design state, the notices hidden.
  explicit ScoresWindow(ScoresWindowActions actions);

  void ShowResult(const QString& score, const QString& lines);
  void ShowTables(const ScoreTables& tables);
  void ShowNewHighScore(bool visible);
  void ShowNewHighLines(bool visible);

  QPushButton& againButton() const { return *again_; }
  QPushButton& exitButton() const { return *exit_; }
  // The labels, for looking at what the window shows.
  const QLabel& yourScore() const { return *yourScore_; }
  const QLabel& yourLines() const { return *yourLines_; }
  const QLabel& newHighScore() const { return *newHighScore_; }
  const QLabel& newHighLines() const { return *newHighLines_; }
  const QLabel& scoreNumber(int row) const { return *scorearray_.at(row); }
  const QLabel& scoreName(int row) const { return *susers_.at(row); }
  const QLabel& linesNumber(int row) const { return *linearray_.at(row); }
  const QLabel& linesName(int row) const { return *lusers_.at(row); }

protected:
  // Keyboard preview: the window sees every key before its buttons do.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildPanels();
  void BuildResultLine();
  void BuildTables();
  void BuildNotices();
  void BuildButtons();
  // True when the key was one of the window's own.
  bool HandleKey(const QKeyEvent& event);

  ScoresWindowActions actions_;
  QPixmap background_;
  QLabel* yourScore_ = nullptr;
  QLabel* yourLines_ = nullptr;
  QLabel* newHighScore_ = nullptr;
  QLabel* newHighLines_ = nullptr;
  std::array<QLabel*, kTableEntries> scorearray_{}, susers_{}, linearray_{}, lusers_{};
  QPushButton* again_ = nullptr;
  QPushButton* exit_ = nullptr;
};

} // namespace falbrik
