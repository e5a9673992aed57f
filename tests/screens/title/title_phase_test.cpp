// Every press, in every phase of the title: only an open window takes one.
#include <QEvent>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "title_fixture.h"

namespace falbrik::testing {
namespace {

// A press, and what a key says of itself (nothing for the others).
using PressStep = std::function<std::optional<bool>(TitleScreen&)>;

PressStep Button(TitleButton button) {
  return [button](TitleScreen& screen) -> std::optional<bool> {
    screen.Press(button);
    return std::nullopt;
  };
}

PressStep Key(KeyPress key, std::optional<TitleButton> focused) {
  return [key, focused](TitleScreen& screen) -> std::optional<bool> { return screen.FormKeyDown(key, focused); };
}

// Runs `step` when the window hides, which it does while its closing steps run.
class OnHide : public QObject {
public:
  explicit OnHide(std::function<void()> step) : step_(std::move(step)) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) step_();
    return false;
  }

private:
  std::function<void()> step_;
};

class TitlePhaseTest : public TitleTest {
protected:
  // The administrator, so that "Set MOTD" acts wherever a press does.
  TitlePhaseTest() {
    SetPlayerVariables({{"LOGIN", "falbrikops"}});
    account_ = OsAccount{"falbrikops"};
  }

  // Whether `step`, taken in `phase`, acted: it called the window flow or
  // showed a box. A key says it was used exactly when it acted.
  bool ActsIn(TitlePhase phase, const PressStep& step) {
    EXPECT_EQ(Screen().phase(), phase);
    const std::size_t events = events_.size();
    const std::size_t boxes = dialogs_.asked().size();
    const std::optional<bool> used = step(Screen());
    const bool acted = events_.size() != events || dialogs_.asked().size() != boxes;
    if (used) {
      EXPECT_EQ(*used, acted) << "the key's answer";
    }
    return acted;
  }
};

TEST_F(TitlePhaseTest, OnlyAnOpenWindowTakesAPress) {
  const struct {
    const char* name;
    PressStep step;
  } presses[] = {
      {"Start", Button(TitleButton::Start)},
      {"Set Keys", Button(TitleButton::SetKeys)},
      {"Commands", Button(TitleButton::Commands)},
      {"Exit", Button(TitleButton::Exit)},
      {"Set MOTD", Button(TitleButton::SetMotd)},
      {"Enter", Key({kKeyEnter, 0}, std::nullopt)},
      {"Enter on Set Keys", Key({kKeyEnter, 0}, TitleButton::SetKeys)},
      {"Ctrl+X", Key({kKeyX, 2}, std::nullopt)},
      {"the window manager's close",
       [](TitleScreen& screen) -> std::optional<bool> {
         screen.CloseAsked();
         return std::nullopt;
       }},
  };
  // Each brings the screen to its phase and presses there. The first comes
  // first: only a screen that never opened is in it.
  const struct {
    const char* name;
    std::function<bool(const PressStep&)> pressIn;
    bool acts;
  } phases[] = {
      {"before the first opening", [&](const PressStep& step) { return ActsIn(TitlePhase::Closed, step); }, false},
      {"open",
       [&](const PressStep& step) {
         ShowTitle();
         return ActsIn(TitlePhase::Open, step);
       },
       true},
      {"closing",
       [&](const PressStep& step) {
         TitleWindow& window = ShowTitle();
         bool acted = false;
         OnHide onHide([&] { acted = ActsIn(TitlePhase::Closing, step); });
         window.installEventFilter(&onHide);
         Screen().Press(TitleButton::Start);
         window.removeEventFilter(&onHide);
         return acted;
       },
       false},
      {"closed after a game started",
       [&](const PressStep& step) {
         ShowTitle();
         Screen().Press(TitleButton::Start);
         FlushDeletes();
         return ActsIn(TitlePhase::Closed, step);
       },
       false},
  };
  for (const auto& phase : phases) {
    for (const auto& press : presses) {
      SCOPED_TRACE(std::string(press.name) + ", " + phase.name);
      EXPECT_EQ(phase.pressIn(press.step), phase.acts);
    }
  }
}

} // namespace
} // namespace falbrik::testing
