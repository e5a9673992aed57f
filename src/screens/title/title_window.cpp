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
  connect(controls_.startButton, &QPushButton::clicked, this, [this] { actions_.startGame(); });
  connect(controls_.setKeysButton, &QPushButton::clicked, this, [this] { actions_.setKeys(); });
  connect(controls_.commandsButton, &QPushButton::clicked, this, [this] { actions_.commands(); });
  connect(controls_.exitButton, &QPushButton::clicked, this, [this] { actions_.exit(); });
  connect(controls_.setMotdButton, &QPushButton::clicked, this, [this] { actions_.setMotd(); });
  // Keyboard preview: the window sees every key before the focused button.
  for (QPushButton* button : findChildren<QPushButton*>()) button->installEventFilter(this);
}

TitleWindow::~TitleWindow() = default;

void TitleWindow::ShowLoaded() {
  show();
  controls_.startButton->setFocus(Qt::OtherFocusReason);
  raise();
  activateWindow();
}

void TitleWindow::ShowWelcome(const QString& text) { controls_.welcomeLabel->setText(text); }

void TitleWindow::ShowWelcomeLine(bool visible) { controls_.welcomeLabel->SetLit(visible); }

void TitleWindow::ShowStartCaption(const QString& caption) { controls_.startButton->setText(caption); }

void TitleWindow::ShowSetMotd(bool offered) { controls_.setMotdButton->setVisible(offered); }

void TitleWindow::ShowIntro(const IntroPositions& positions) { controls_.intro->Show(positions); }

TitleButton TitleWindow::ButtonOf(const QObject* watched) const {
  if (watched == controls_.startButton) return TitleButton::Start;
  if (watched == controls_.setKeysButton) return TitleButton::SetKeys;
  if (watched == controls_.commandsButton) return TitleButton::Commands;
  if (watched == controls_.exitButton) return TitleButton::Exit;
  if (watched == controls_.setMotdButton) return TitleButton::SetMotd;
  return TitleButton::None;
}

void TitleWindow::keyPressEvent(QKeyEvent* event) {
  if (!actions_.keyDown(ReadKeyPress(*event), TitleButton::None)) QWidget::keyPressEvent(event);
}

// A key goes to the button that has the focus, so the button watched is it.
bool TitleWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    return actions_.keyDown(ReadKeyPress(*static_cast<QKeyEvent*>(event)), ButtonOf(watched));
  }
  return QWidget::eventFilter(watched, event);
}

// The screen decides what the window manager's close means.
void TitleWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  actions_.closeAsked();
}

} // namespace falbrik
