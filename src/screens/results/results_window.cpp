/*
 * Builds the widget with BuildResultsControls, paints the picture behind it and turns clicks, key
 * presses and close requests into calls of the ResultsActions callbacks. A key press reaches
 * actions_.keyDown through the event filter when a button has the focus, and through keyPressEvent
 * when the window itself receives it. The callbacks are called without a check, so the creator
 * must fill in all four.
 */
#include "screens/results/results_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "assets/pictures.h"
#include "ui/palette.h"
#include "ui/window_setup.h"

namespace falbrik {

ResultsWindow::ResultsWindow(ResultsActions actions) : actions_(std::move(actions)), background_(SharedBackground()) {
  setObjectName(QStringLiteral("Scores"));
  SetUpScreenWindow(*this, QStringLiteral("Falbrik"), kResultsWindowWidth, kResultsWindowHeight);
  setWindowIcon(WindowIcon());
  // Tells Qt not to erase the area before painting, which obliges paintEvent to cover every pixel
  // itself.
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

// The qualified name is needed: inside the class the member ShowTables hides the free function.
void ResultsWindow::ShowTables(const ScoreTables& tables) { falbrik::ShowTables(controls_.tables, tables); }

void ResultsWindow::ShowNewHighScore(bool visible) { controls_.newHighScoreLabel->setVisible(visible); }
void ResultsWindow::ShowNewHighLines(bool visible) { controls_.newHighLinesLabel->setVisible(visible); }

ResultsButton ResultsWindow::FocusedButton() const {
  if (controls_.exitButton->hasFocus()) return ResultsButton::Exit;
  if (controls_.playAgainButton->hasFocus()) return ResultsButton::PlayAgain;
  return ResultsButton::None;
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      actions_.keyDown(ReadKeyPress(static_cast<const QKeyEvent&>(*event)), FocusedButton()))
    return true;
  // A key that keyDown refused goes on to the button, so Space still presses it.
  return QWidget::eventFilter(watched, event);
}

void ResultsWindow::keyPressEvent(QKeyEvent* event) {
  if (!actions_.keyDown(ReadKeyPress(*event), FocusedButton())) QWidget::keyPressEvent(event);
}

void ResultsWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kRed);
  if (!background_.isNull()) painter.drawPixmap(0, 0, background_);
}

// The screen decides what the window manager's close means.
void ResultsWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open while closeAsked decides what follows.
  event->ignore();
  actions_.closeAsked();
}

} // namespace falbrik
