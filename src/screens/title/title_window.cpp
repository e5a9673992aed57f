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

bool TitleWindow::StepIntro(TitleVars& run) { return controls_.intro->Step(run); }

const IntroPositions& TitleWindow::introPositions() const { return controls_.intro->positions(); }

void TitleWindow::keyPressEvent(QKeyEvent* event) {
  if (!actions_.keyDown(ReadKeyPress(*event), nullptr)) QWidget::keyPressEvent(event);
}

bool TitleWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    return actions_.keyDown(ReadKeyPress(*static_cast<QKeyEvent*>(event)), qobject_cast<QPushButton*>(watched));
  }
  return QWidget::eventFilter(watched, event);
}

// Only the screen's own steps close it; the window manager's close is ignored.
void TitleWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

} // namespace falbrik
