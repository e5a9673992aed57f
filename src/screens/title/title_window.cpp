/*
 * Turns clicks, key presses and close requests on the title window into calls on TitleActions, and
 * passes what the screen wants shown to the controls built in the constructor. A key has two ways
 * in: the event filter catches it at a focused button, and keyPressEvent takes what reaches the
 * window itself. Both ask the same keyDown.
 */
#include "screens/title/title_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include <chrono>

#include "assets/pictures.h"
#include "screens/title/intro_field.h"
#include "ui/twips.h"
#include "ui/window_setup.h"

namespace falbrik {

TitleWindow::TitleWindow(TitleActions actions) : QWidget(nullptr), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("Falbrik2"));
  SetUpScreenWindow(*this, QStringLiteral("Falbrik"), kTitleWindowWidth, kTitleWindowHeight);
  setWindowIcon(WindowIcon());
  setFont(DesignFont("Times New Roman", 9.75));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(255, 0, 0));
  setPalette(palette);
  setAutoFillBackground(true);

  controls_ = BuildTitleControls(*this);
  // The actions may close this window; nothing here runs after them.
  for (const TitleButtonRow& row : TitleButtonRows()) {
    QPushButton* button = controls_.button(row.button);
    // The button is captured by value: a click comes long after the loop's row is gone.
    connect(button, &QPushButton::clicked, this, [this, which = row.button] { actions_.press(which); });
    // Keyboard preview: the window sees every key before the focused button.
    button->installEventFilter(this);
  }
}

TitleWindow::~TitleWindow() = default;

void TitleWindow::ShowLoaded() {
  show();
  controls_.button(kTitleDefaultButton)->setFocus(Qt::OtherFocusReason);
  raise();
  activateWindow();
}

void TitleWindow::ShowWelcome(const QString& text) { controls_.welcomeLabel->setText(text); }

void TitleWindow::ShowWelcomeLine(bool visible) { controls_.welcomeLabel->SetLit(visible); }

void TitleWindow::ShowStartCaption(const QString& caption) { controls_.button(kTitleDefaultButton)->setText(caption); }

void TitleWindow::ShowAdministratorButtons(bool offered) {
  for (const TitleButtonRow& row : TitleButtonRows())
    if (row.administratorsOnly) controls_.button(row.button)->setVisible(offered);
}

void TitleWindow::ShowIntro(const IntroPositions& positions) { controls_.intro->Show(positions); }

std::optional<TitleButton> TitleWindow::ButtonOf(const QObject* watched) const {
  for (const TitleButtonRow& row : TitleButtonRows())
    if (watched == controls_.button(row.button)) return row.button;
  // With no button matched, FormKeyDown lets Enter press the default one.
  return std::nullopt;
}

void TitleWindow::keyPressEvent(QKeyEvent* event) {
  // A used Enter may have started the game and closed this window, so after a true answer nothing
  // here is touched.
  if (!actions_.keyDown(ReadKeyPress(*event), std::nullopt)) QWidget::keyPressEvent(event);
}

// A key goes to the button that has the focus, so the button watched is it.
bool TitleWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // True keeps the key from the button. FormKeyDown does not use a plain Space, so it goes on to
    // the button and comes back as a click.
    return actions_.keyDown(ReadKeyPress(*static_cast<QKeyEvent*>(event)), ButtonOf(watched));
  }
  return QWidget::eventFilter(watched, event);
}

// The screen decides what the window manager's close means.
void TitleWindow::closeEvent(QCloseEvent* event) {
  // Refused first, so that Qt does not close the window by itself; closeAsked comes last because
  // it may end the program.
  event->ignore();
  actions_.closeAsked();
}

} // namespace falbrik
