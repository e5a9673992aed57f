#include "screens/results/results_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "assets/pictures.h"
#include "ui/key_codes.h"
#include "ui/palette.h"
#include "ui/window_setup.h"

namespace falbrik {

ResultsWindow::ResultsWindow(ResultsActions actions)
    : actions_(std::move(actions)), background_(QPixmap::fromImage(BackgroundPicture())) {
  setObjectName(QStringLiteral("Scores"));
  SetUpScreenWindow(*this, QStringLiteral("Falbrik"), kResultsWindowWidth, kResultsWindowHeight);
  setWindowIcon(WindowIcon());
  setAttribute(Qt::WA_OpaquePaintEvent);
  controls_ = BuildResultsControls(*this);
  for (QPushButton* button : {controls_.playAgainButton, controls_.exitButton}) button->installEventFilter(this);
  // The actions may end the program or close the screen; nothing here runs
  // after them.
  connect(controls_.playAgainButton, &QPushButton::clicked, this, [this] { actions_.playAgain(); });
  connect(controls_.exitButton, &QPushButton::clicked, this, [this] { actions_.exit(); });
  controls_.playAgainButton->setFocus();
}

void ResultsWindow::ShowResult(const QString& score, const QString& lines) {
  controls_.yourScoreLabel->setText(score);
  controls_.yourLinesLabel->setText(lines);
}

void ResultsWindow::ShowTables(const ScoreTables& tables) { falbrik::ShowTables(controls_.tables, tables); }

void ResultsWindow::ShowNewHighScore(bool visible) { controls_.newHighScoreLabel->setVisible(visible); }
void ResultsWindow::ShowNewHighLines(bool visible) { controls_.newHighLinesLabel->setVisible(visible); }

bool ResultsWindow::HandleKey(const QKeyEvent& event) {
  const KeyPress key = ReadKeyPress(event);
  if (IsCtrlX(key)) {
    actions_.exit();
    return true;
  }
  if (key.code == kKeyEnter) {
    // As on the original platform, a push button that has the focus takes
    // Enter for itself; otherwise the default button does.
    (controls_.exitButton->hasFocus() ? controls_.exitButton : controls_.playAgainButton)->click();
    return true;
  }
  return false;
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && HandleKey(static_cast<const QKeyEvent&>(*event))) return true;
  return QWidget::eventFilter(watched, event);
}

void ResultsWindow::keyPressEvent(QKeyEvent* event) {
  if (!HandleKey(*event)) QWidget::keyPressEvent(event);
}

void ResultsWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kRed);
  if (!background_.isNull()) painter.drawPixmap(0, 0, background_);
}

// The window manager's close would skip the screen's own steps; the screen
// is left only through its buttons and keys.
void ResultsWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

} // namespace falbrik
