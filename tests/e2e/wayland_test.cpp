// The program on a Wayland desktop without XWayland (run_under_weston.sh):
// the program's own platform choice takes Qt's Wayland platform, each
// screen opens as a native Wayland window, every box opens as a child of
// the window it belongs to (a Wayland client cannot place a window; the
// compositor puts a box over its parent only when it knows the parent), the
// key screen hands the keyboard back to the title when it closes, and
// "Save / Exit" leaves through the program's one way out.
// The boxes are the program's real Qt boxes, answered with their default
// button once the compositor has shown them.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/platform_choice.h"
#include "app/window_flow.h"
#include "assets/pictures.h"
#include "screens/game/game_window.h"
#include "screens/keys/keys_window.h"
#include "screens/title/title_window.h"
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"
#include "ui/dialogs.h"

namespace falbrik {
namespace {

constexpr int kPatienceMs = 10000;

// A box as it was when it had opened.
struct SeenBox {
  std::string title;
  QWindow* parent; // its transient parent
  QWindow* owner;  // the window of the widget the screen named as owner
  bool exposed;    // the compositor showed it
  bool focused;    // it had the keyboard
};

// Whether the compositor has a keyboard to give (run_under_weston.sh on an
// X server); weston's headless backend has no seat.
bool CompositorHasKeyboard() { return qEnvironmentVariableIsSet("FALBRIK_WESTON_X_DISPLAY"); }

// The real boxes, with each one's owner noted and each one answered with
// its default button once it is shown.
class AnsweredDialogs final : public Dialogs {
public:
  AnsweredDialogs() : real_(WindowIcon()) {}

  bool AskYesNo(QWidget* owner, std::string_view text, std::string_view title, DefaultButton byDefault) override {
    AnswerWhenShown(owner);
    return real_.AskYesNo(owner, text, title, byDefault);
  }
  void ShowMessage(QWidget* owner, std::string_view text, std::string_view title) override {
    AnswerWhenShown(owner);
    real_.ShowMessage(owner, text, title);
  }
  std::string AskText(QWidget* owner, const InputRequest& request) override {
    AnswerWhenShown(owner);
    return real_.AskText(owner, request);
  }

  const std::vector<SeenBox>& seen() const { return seen_; }

private:
  // Waits (inside the box's own loop) until the box is up and shown, and
  // has the keyboard where there is one; notes it and presses its default
  // button.
  void AnswerWhenShown(QWidget* owner) {
    QWindow* ownerWindow = owner != nullptr ? owner->window()->windowHandle() : nullptr;
    auto* poll = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [this, poll, ownerWindow, waited] {
      QWidget* box = QApplication::activeModalWidget();
      const bool shown = box != nullptr && box->windowHandle() != nullptr && box->windowHandle()->isExposed();
      const bool focused = shown && QGuiApplication::focusWindow() == box->windowHandle();
      if (!(shown && (focused || !CompositorHasKeyboard())) && (*waited += poll->interval()) < kPatienceMs) return;
      poll->deleteLater();
      poll->stop();
      if (box == nullptr) return;
      seen_.push_back(
          {box->windowTitle().toStdString(), box->windowHandle()->transientParent(), ownerWindow, shown, focused});
      if (auto* message = qobject_cast<QMessageBox*>(box); message != nullptr && message->defaultButton() != nullptr)
        message->defaultButton()->click();
      else if (auto* dialog = qobject_cast<QDialog*>(box))
        dialog->accept();
    });
    poll->start(10);
  }

  QtDialogs real_;
  std::vector<SeenBox> seen_;
};

// Shown by the compositor, on the Wayland platform.
::testing::AssertionResult NativelyShown(QWidget* window) {
  if (window == nullptr) return ::testing::AssertionFailure() << "no window";
  if (!QTest::qWaitFor([window] { return window->windowHandle() != nullptr && window->windowHandle()->isExposed(); },
                       kPatienceMs))
    return ::testing::AssertionFailure() << "never shown";
  if (QGuiApplication::platformName() != "wayland")
    return ::testing::AssertionFailure() << "platform " << QGuiApplication::platformName().toStdString();
  return ::testing::AssertionSuccess();
}

TEST(Wayland, EveryWindowOpensNativelyWithItsBoxesOverItAndTheKeyboardBackOnTheTitle) {
  testing::TempFolder home;
  testing::ScopedEnvironment environment;
  environment.Set("FALBRIK_HOME", home.path());
  environment.Set("NWUSERNAME", "wayland tester");
  AnsweredDialogs dialogs;
  int programEnds = 0;
  WindowFlow flow(dialogs, MakeSoundPlayer, [&programEnds] { ++programEnds; });
  flow.Start();
  ASSERT_TRUE(NativelyShown(flow.titleScreen().window()));
  QWindow* title = flow.titleScreen().window()->windowHandle();

  flow.titleScreen().Press(TitleButton::Commands);
  // Where the compositor has a keyboard, the window the player expects
  // holds it: each box while it is open, then the window under it again, and
  // the title once the key screen has closed.
  const bool keyboard = CompositorHasKeyboard();
  if (!keyboard) std::puts("The compositor has no keyboard: where the focus goes is not seen here.");
  const auto expectKeyboardOn = [keyboard](const auto& window, const char* what) {
    if (!keyboard) return;
    EXPECT_TRUE(QTest::qWaitFor([&window] { return QGuiApplication::focusWindow() == window(); }, kPatienceMs)) << what;
  };
  expectKeyboardOn([title] { return title; }, "the title after its box");
  flow.titleScreen().Press(TitleButton::SetKeys);
  ASSERT_TRUE(NativelyShown(flow.keysScreen().window()));
  expectKeyboardOn([&flow] { return flow.keysScreen().window()->windowHandle(); }, "the key screen");
  flow.keysScreen().CloseWindow();
  ASSERT_FALSE(flow.keysScreen().isOpen());
  expectKeyboardOn([title] { return title; }, "the title after the key screen");

  flow.titleScreen().Press(TitleButton::Start);
  ASSERT_TRUE(NativelyShown(flow.gameScreen().window()));
  QWindow* game = flow.gameScreen().window()->windowHandle();
  expectKeyboardOn([game] { return game; }, "the new game");
  flow.gameScreen().Commands();
  expectKeyboardOn([game] { return game; }, "the game after its box");
  flow.gameScreen().NewGame(); // "End Game?" answered No
  ASSERT_NE(flow.gameScreen().window(), nullptr);
  expectKeyboardOn([game] { return game; }, "the game after \"End Game?\"");
  flow.gameScreen().SaveAndExit(); // "Save Game?" answered Yes
  EXPECT_EQ(programEnds, 1);

  // Each box in the order the steps opened them, over the window it names.
  const struct {
    std::string title;
    QWindow* over;
  } boxes[] = {{"Falbrik Commands", title}, {"Falbrik Commands", game}, {"End Game?", game}, {"Save Game?", game}};
  ASSERT_EQ(dialogs.seen().size(), std::size(boxes));
  for (std::size_t i = 0; i < std::size(boxes); ++i) {
    const SeenBox& seen = dialogs.seen()[i];
    SCOPED_TRACE(boxes[i].title);
    EXPECT_EQ(seen.title, boxes[i].title);
    EXPECT_TRUE(seen.exposed);
    EXPECT_EQ(seen.focused, keyboard);
    EXPECT_EQ(seen.owner, boxes[i].over);
    EXPECT_EQ(seen.parent, boxes[i].over) << "a box without its parent opens wherever the compositor likes";
  }
}

} // namespace
} // namespace falbrik

int main(int argc, char** argv) {
  // As the program starts: its own platform choice, then the application.
  falbrik::ApplyPlatformChoice();
  if (qEnvironmentVariableIsEmpty("ALSOFT_DRIVERS")) qputenv("ALSOFT_DRIVERS", "null");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
