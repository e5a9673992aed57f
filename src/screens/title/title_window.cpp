#include "screens/title/title_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>

#include <chrono>

#include "assets/pictures.h"
#include "screens/title/intro_field.h"
#include "screens/title/title_screen.h"
#include "screens/title/welcome_blink.h"
#include "ui/command_help.h"
#include "ui/twips.h"
#include "ui/window_setup.h"

namespace falbrik {

namespace {

constexpr std::chrono::milliseconds kIntroInterval{1};

void SetUpTimer(QTimer& timer, QObject& owner, const char* name, int milliseconds) {
  timer.setObjectName(QString::fromLatin1(name));
  timer.setParent(&owner);
  // The intro's speed is the timer's real rate; coarse timers would slow a
  // 1 ms timer to a crawl and make the blink drift.
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(milliseconds);
}

} // namespace

TitleWindow::TitleWindow(const TitleScreenServices& services)
    : QWidget(nullptr), services_(services) {
  setObjectName(QStringLiteral("Falbrik2"));
  setAttribute(Qt::WA_DeleteOnClose);
  SetUpScreenWindow(*this, QStringLiteral("Falbrik"), kTitleWindowWidth, kTitleWindowHeight);
  setWindowIcon(WindowIcon());
  setFont(DesignFont("Times New Roman", 9.75));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(255, 0, 0));
  setPalette(palette);
  setAutoFillBackground(true);

  controls_ = BuildTitleControls(*this);
  ConnectControls();
  SetUpTimer(blinkTimer_, *this, "Timer1", kBlinkInterval.count());
  SetUpTimer(introTimer_, *this, "tmrINTRO", kIntroInterval.count());
  connect(&blinkTimer_, &QTimer::timeout, this, &TitleWindow::BlinkTick);
  connect(&introTimer_, &QTimer::timeout, this, &TitleWindow::IntroTick);
}

TitleWindow::~TitleWindow() = default;

void TitleWindow::ConnectControls() {
  connect(controls_.command1, &QPushButton::clicked, this, &TitleWindow::StartGame);
  connect(controls_.command3, &QPushButton::clicked, this, &TitleWindow::SetKeys);
  connect(controls_.cmdHOW, &QPushButton::clicked, this, &TitleWindow::Commands);
  connect(controls_.command2, &QPushButton::clicked, this, &TitleWindow::ExitProgram);
  connect(controls_.cmdMOTD, &QPushButton::clicked, this, &TitleWindow::SetMotd);
  // Keyboard preview: the window sees every key before the focused button.
  for (QPushButton* button : findChildren<QPushButton*>()) button->installEventFilter(this);
}

void TitleWindow::ShowLoaded() {
  show();
  controls_.command1->setFocus(Qt::OtherFocusReason);
  raise();
  activateWindow();
}

void TitleWindow::BlinkTick() {
  switch (falbrik::BlinkTick(services_.titleVars.blinkCount)) {
  case BlinkChange::Show: controls_.lblWelcome->show(); break;
  case BlinkChange::Hide: controls_.lblWelcome->hide(); break;
  case BlinkChange::None: break;
  }
}

void TitleWindow::IntroTick() {
  controls_.intro->Step(services_.titleVars);
  // Past this point a 1 ms timer would only burn time: nothing can move.
  if (IntroAtRest(services_.titleVars, controls_.intro->positions())) introTimer_.stop();
}

void TitleWindow::StartGame() {
  if (closing_) return;
  const QPointer<TitleWindow> self(this);
  services_.openGame();
  if (self) CloseScreen();
}

void TitleWindow::SetKeys() {
  if (!closing_) services_.showKeys();
}

void TitleWindow::Commands() {
  if (closing_) return;
  services_.titleVars.crlf = std::string("\r\n");
  services_.dialogs.ShowMessage(this, CommandHelpText(), kCommandHelpTitle);
}

void TitleWindow::ExitProgram() {
  if (!closing_) services_.endProgram();
}

bool TitleWindow::FormKeyDown(KeyPress key, QPushButton* focused) {
  if (closing_) return false;
  if (IsCtrlX(key)) {
    ExitProgram();
    return true;
  }
  if (key.code == kKeyEnter) {
    // As in any dialog: Enter presses the button that has the focus, and
    // the default button when none has.
    (focused != nullptr ? focused : controls_.command1)->click();
    return true;
  }
  return false;
}

void TitleWindow::keyPressEvent(QKeyEvent* event) {
  if (!FormKeyDown(ReadKeyPress(*event), nullptr)) QWidget::keyPressEvent(event);
}

bool TitleWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    return FormKeyDown(ReadKeyPress(*static_cast<QKeyEvent*>(event)), qobject_cast<QPushButton*>(watched));
  }
  return QWidget::eventFilter(watched, event);
}

// Only the screen's own steps close it; the window manager's close is ignored.
void TitleWindow::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
  } else {
    event->ignore();
  }
}

// The music and the timers end with the window.
void TitleWindow::CloseScreen() {
  closing_ = true;
  blinkTimer_.stop();
  introTimer_.stop();
  music_.reset();
  close();
}

} // namespace falbrik
