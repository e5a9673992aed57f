// The button that has the keyboard focus shows it, at this run's display
// scale: a dotted rectangle inside the button's bevel, gone when the focus
// moves on with Tab. The pictures are saved for a person to look at.
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include "pictures.h"
#include "results_fixture.h"
#include "title_fixture.h"

namespace falbrik {
namespace {

// Activates the window, so that its focused button has the focus.
void Activate(QWidget& window) {
  ShowStill(window);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Compares `button` focused (now) with the same button once Tab has moved
// the focus on: the pixels that differ must form a dotted rectangle that
// keeps clear of the button's edge by at least two device pixels.
void ExpectADottedFocusMark(QWidget& window, QPushButton& button, const std::string& look) {
  ASSERT_TRUE(button.hasFocus());
  SaveLook(window, look);
  const QImage focused = button.grab().toImage();
  QTest::keyClick(&button, Qt::Key_Tab);
  ASSERT_FALSE(button.hasFocus());
  const QImage plain = button.grab().toImage();
  ASSERT_EQ(focused.size(), plain.size());

  int top = focused.height(), bottom = -1, left = focused.width(), right = -1;
  for (int y = 0; y < focused.height(); ++y)
    for (int x = 0; x < focused.width(); ++x)
      if (focused.pixel(x, y) != plain.pixel(x, y)) {
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
      }
  ASSERT_GE(bottom, 0) << "the focused button looks like the others";
  EXPECT_GE(top, 2);
  EXPECT_GE(left, 2);
  EXPECT_LE(bottom, focused.height() - 3);
  EXPECT_LE(right, focused.width() - 3);
  // Dotted: along its top edge the mark leaves gaps between its dots.
  int marked = 0;
  for (int x = left; x <= right; ++x) marked += focused.pixel(x, top) != plain.pixel(x, top) ? 1 : 0;
  EXPECT_GT(marked, (right - left) / 4);
  EXPECT_LT(marked, (right - left) * 3 / 4);
}

using TitleFocus = testing::TitleTest;

TEST_F(TitleFocus, TheFocusedButtonShowsADottedRectangle) {
  TitleWindow& window = ShowTitle();
  Activate(window);
  ExpectADottedFocusMark(window, *window.controls().button(TitleButton::Start), "title_focus");
}

using ResultsFocus = ResultsFixture;

TEST_F(ResultsFocus, TheFocusedButtonShowsADottedRectangle) {
  ResultsScreen& scores = GameOver(8500, 95);
  Activate(*scores.window());
  ExpectADottedFocusMark(*scores.window(), scores.window()->againButton(), "results_focus");
}

} // namespace
} // namespace falbrik
