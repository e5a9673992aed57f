#include "screens/title/title_screen.h"

#include "screens/title/title_buttons.h"
#include "screens/title/welcome_blink.h"
#include "ui/command_help.h"
#include "ui/precise_timer.h"

namespace falbrik {

namespace {

constexpr std::chrono::milliseconds kIntroInterval{1};

} // namespace

TitleScreen::TitleScreen(TitleScreenServices services) : services_(std::move(services)) {
  for (QTimer* timer : {&blinkTimer_, &introTimer_}) timer->setParent(this); // found by their names
  SetUpPreciseTimer(blinkTimer_, kBlinkInterval, "Timer1");
  SetUpPreciseTimer(introTimer_, kIntroInterval, "tmrINTRO");
  connect(&blinkTimer_, &QTimer::timeout, this, &TitleScreen::OnBlinkTimer);
  connect(&introTimer_, &QTimer::timeout, this, &TitleScreen::IntroTick);
}

TitleScreen::~TitleScreen() = default;

void TitleScreen::Show() {
  if (window_) {
    window_->show();
    window_->raise();
    window_->activateWindow();
    return;
  }
  introPositions_ = IntroPositions();
  window_.Open(TitleActions{
      .press = [this](TitleButton button) { Press(button); },
      .keyDown = [this](KeyPress key, std::optional<TitleButton> focused) { return FormKeyDown(key, focused); },
      .closeAsked = [this] { CloseAsked(); },
  });
  phase_ = TitlePhase::Open;
  Load();
  if (window_) window_->ShowLoaded();
}

void TitleScreen::BlinkTick() {
  if (window_) ShowBlink(falbrik::BlinkTick(services_.titleVars.blinkCount));
}

// The blink timer wakes only for the ticks that change the line, and runs the ticks
// between with it.
void TitleScreen::OnBlinkTimer() {
  if (window_) ShowBlink(BlinkToNextChange(services_.titleVars.blinkCount));
  ScheduleBlink();
}

void TitleScreen::ShowBlink(BlinkChange change) {
  if (change != BlinkChange::None) window_->ShowWelcomeLine(change == BlinkChange::Show);
}

void TitleScreen::ScheduleBlink() {
  blinkTimer_.start(TicksToNextChange(services_.titleVars.blinkCount) * kBlinkInterval);
}

void TitleScreen::IntroTick() {
  if (!window_) return;
  if (falbrik::IntroTick(services_.titleVars, introPositions_)) window_->ShowIntro(introPositions_);
  // Past this point a 1 ms timer would only burn time: nothing can move.
  if (IntroAtRest(services_.titleVars, introPositions_)) introTimer_.stop();
}

void TitleScreen::Press(TitleButton button) {
  if (TakesPresses(phase_)) RunPress(button);
}

void TitleScreen::RunPress(TitleButton button) {
  const TitlePress& press = RowOf(button).press;
  if (press.step != nullptr)
    (this->*press.step)();
  else
    (services_.*press.handOver)();
}

void TitleScreen::StartGame() {
  // The title music goes before the game's is read: one piece of music is
  // kept at a time.
  music_.reset();
  services_.openGame(services_.vars.savedGameExists ? GameStart::Continue : GameStart::NewGame);
  CloseScreen();
}

void TitleScreen::Commands() {
  services_.titleVars.crlf = std::string("\r\n");
  services_.dialogs.ShowMessage(window_.get(), CommandHelpText(), kCommandHelpTitle);
}

bool TitleScreen::FormKeyDown(KeyPress key, std::optional<TitleButton> focused) {
  if (!TakesPresses(phase_)) return false;
  if (IsCtrlX(key)) {
    RunPress(TitleButton::Exit);
    return true;
  }
  if (key.code == kKeyEnter) {
    // As in any dialog: Enter presses the button that has the focus, and
    // the default button when none has.
    RunPress(focused.value_or(kTitleDefaultButton));
    return true;
  }
  return false;
}

void TitleScreen::CloseScreen() {
  phase_ = TitlePhase::Closing;
  blinkTimer_.stop();
  introTimer_.stop();
  music_.reset();
  window_.Close();
  phase_ = TitlePhase::Closed;
}

} // namespace falbrik
