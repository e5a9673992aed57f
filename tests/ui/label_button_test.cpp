/*
 * Sends a LabelButton simulated mouse events and counts how often its click callback runs; each
 * test gets a new button and a count of 0.
 */
#include "ui/label_button.h"

#include <QTest>

#include <gtest/gtest.h>

namespace falbrik {
namespace {

struct ButtonFixture : ::testing::Test {
  void SetUp() override {
    // The size decides what is inside: (5, 5) is on the button, (200, 5) beyond its right edge.
    button.resize(80, 30);
    button.SetOnClick([this] { ++clicks; });
  }
  LabelButton button{nullptr};
  int clicks = 0;
};

TEST_F(ButtonFixture, ALeftClickActs) {
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, OtherButtonsAndAReleaseElsewhereDoNot) {
  QTest::mouseClick(&button, Qt::RightButton);
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(200, 5));
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonFixture, NeverTakesTheFocusAndShowsTextAsWritten) {
  // Without a focus policy, a click leaves the keyboard with the widget that had it.
  EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(button.textFormat(), Qt::PlainText);
}

} // namespace
} // namespace falbrik
