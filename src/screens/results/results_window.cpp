/*
 * Builds the results window, fills its labels and turns the player's input into calls of the
 * ResultsActions given at construction. Keys and clicks on the buttons and table names pass
 * through eventFilter first; a key no filter used can still arrive at keyPressEvent, and both ask
 * the same keyDown action. ShowTables decides which names can be focused, and the click handling
 * relies on that focus policy instead of looking at the tables again.
 */
#include "screens/results/results_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "assets/pictures.h"
#include "ui/palette.h"
#include "ui/window_setup.h"

namespace falbrik {

ResultsWindow::ResultsWindow(ResultsActions actions) : actions_(std::move(actions)), background_(SharedBackground()) {
  setObjectName(QStringLiteral("Scores"));
  SetUpScreenWindow(*this, QStringLiteral("Falbrik"), kResultsWindowWidth, kResultsWindowHeight);
  setWindowIcon(WindowIcon());
  // With this attribute Qt does not clear the window before painting, so paintEvent has to cover
  // the whole area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  controls_ = BuildResultsControls(*this);
  for (QPushButton* button : {controls_.playAgainButton, controls_.exitButton}) button->installEventFilter(this);
  for (auto* names : {&controls_.tables.susers, &controls_.tables.lusers})
    for (QLabel* name : *names) name->installEventFilter(this);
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

void ResultsWindow::ShowTables(const ScoreTables& tables) {
  // The qualification picks the namespace's function; the bare name would find this member.
  falbrik::ShowTables(controls_.tables, tables);
  for (const auto& [names, rows] :
       {std::pair{&controls_.tables.susers, &tables.score}, {&controls_.tables.lusers, &tables.lines}})
    for (int row = 0; row < kTableEntries; ++row) {
      QLabel& name = *(*names)[row];
      const bool watchable = IsPlayedEntry((*rows)[row]);
      name.setFocusPolicy(watchable ? Qt::TabFocus : Qt::NoFocus);
      name.setCursor(watchable ? Qt::PointingHandCursor : Qt::ArrowCursor);
      // Setting NoFocus does not take away a focus the label already has. Left there, Enter would
      // be spent on a row that has no game to watch.
      if (!watchable && name.hasFocus()) controls_.playAgainButton->setFocus();
    }
}

// Matches by pointer identity; the buttons, or a null focus widget, give nullopt.
std::optional<TableName> ResultsWindow::NameOf(const QObject* label) const {
  for (int row = 0; row < kTableEntries; ++row) {
    if (label == controls_.tables.susers[row]) return TableName{KeptTable::Score, row};
    if (label == controls_.tables.lusers[row]) return TableName{KeptTable::Lines, row};
  }
  return std::nullopt;
}

std::optional<TableName> ResultsWindow::FocusedName() const { return NameOf(focusWidget()); }

QLabel& ResultsWindow::nameLabel(TableName name) const {
  return *(name.table == KeptTable::Score ? controls_.tables.susers : controls_.tables.lusers).at(name.row);
}

void ResultsWindow::ShowNewHighScore(bool visible) { controls_.newHighScoreLabel->setVisible(visible); }
void ResultsWindow::ShowNewHighLines(bool visible) { controls_.newHighLinesLabel->setVisible(visible); }

ResultsButton ResultsWindow::FocusedButton() const {
  if (controls_.exitButton->hasFocus()) return ResultsButton::Exit;
  if (controls_.playAgainButton->hasFocus()) return ResultsButton::PlayAgain;
  return ResultsButton::None;
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (const std::optional<TableName> name = NameOf(watched)) {
    auto* label = static_cast<QLabel*>(watched);
    // A name that takes the focus shows it with a box around it, as the
    // buttons show theirs with a dotted one.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
      label->setFrameStyle(event->type() == QEvent::FocusIn ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    // The position is relative to the label, so a press on a name that is dragged off before the
    // release opens nothing. Rows without a played entry have NoFocus and are passed over here.
    if (event->type() == QEvent::MouseButtonRelease && label->focusPolicy() != Qt::NoFocus &&
        static_cast<const QMouseEvent&>(*event).button() == Qt::LeftButton &&
        label->rect().contains(static_cast<const QMouseEvent&>(*event).position().toPoint())) {
      if (actions_.nameClicked) actions_.nameClicked(*name);
      return true;
    }
  }
  // A false answer lets the key travel on, and if the focused child ignores it, keyPressEvent asks
  // keyDown again. An unused key must therefore change nothing.
  if (event->type() == QEvent::KeyPress &&
      actions_.keyDown(ReadKeyPress(static_cast<const QKeyEvent&>(*event)), FocusedButton()))
    return true;
  return QWidget::eventFilter(watched, event);
}

void ResultsWindow::keyPressEvent(QKeyEvent* event) {
  if (!actions_.keyDown(ReadKeyPress(*event), FocusedButton())) QWidget::keyPressEvent(event);
}

void ResultsWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The red fill covers what the picture leaves free, or everything when it is null.
  painter.fillRect(rect(), kRed);
  if (!background_.isNull()) painter.drawPixmap(0, 0, background_);
}

// The screen decides what the window manager's close means.
void ResultsWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps Qt from closing the window itself. It comes first because the action
  // may end the program.
  event->ignore();
  actions_.closeAsked();
}

} // namespace falbrik
