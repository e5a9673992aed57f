// The modal Qt boxes, answered by a timer while they are open.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QPixmap>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "ui/dialogs.h"

namespace falbrik {
namespace {

// An icon of its own, so that a box is seen to carry the one it was given.
QIcon GameIcon() {
  static const QIcon icon = [] {
    QPixmap picture(16, 16);
    picture.fill(Qt::magenta);
    return QIcon(picture);
  }();
  return icon;
}

// Runs `look` on the box once it is open.
void WhenOpen(std::function<void(QWidget&)> look) {
  QTimer::singleShot(0, [look = std::move(look)] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    look(*box);
  });
}

TEST(QtDialogs, YesNoShowsPlainTextWithTheChosenDefault) {
  QtDialogs dialogs(GameIcon());
  for (DefaultButton byDefault : {DefaultButton::Yes, DefaultButton::No}) {
    WhenOpen([byDefault](QWidget& widget) {
      auto& box = dynamic_cast<QMessageBox&>(widget);
      EXPECT_EQ(box.textFormat(), Qt::PlainText);
      EXPECT_EQ(box.text(), "<b>line 1</b>\nline 2");
      EXPECT_EQ(box.windowTitle(), "Save Game?");
      EXPECT_EQ(box.defaultButton(), box.button(byDefault == DefaultButton::Yes ? QMessageBox::Yes : QMessageBox::No));
      box.defaultButton()->click();
    });
    EXPECT_EQ(dialogs.AskYesNo(nullptr, "<b>line 1</b>\r\nline 2", "Save Game?", byDefault),
              byDefault == DefaultButton::Yes);
  }
}

// A box without an owner (the message of the day, before any window) has
// no window to take the icon from.
TEST(QtDialogs, EveryBoxCarriesTheGamesIcon) {
  QtDialogs dialogs(GameIcon());
  const auto hasIcon = [](QWidget& box) { EXPECT_EQ(box.windowIcon().cacheKey(), GameIcon().cacheKey()); };
  WhenOpen([&](QWidget& box) {
    hasIcon(box);
    dynamic_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
  });
  dialogs.ShowMessage(nullptr, "Today's message", "Message of the Day");
  WhenOpen([&](QWidget& box) {
    hasIcon(box);
    dynamic_cast<QMessageBox&>(box).button(QMessageBox::No)->click();
  });
  dialogs.AskYesNo(nullptr, "Sure?", "", DefaultButton::No);
  WhenOpen([&](QWidget& box) {
    hasIcon(box);
    dynamic_cast<QDialog&>(box).reject();
  });
  dialogs.AskText(nullptr, {"Message:", "Set MOTD", "", -1});
}

TEST(QtDialogs, EscDoesNotAnswerAYesNoBox) {
  QtDialogs dialogs(GameIcon());
  WhenOpen([](QWidget& widget) {
    auto& box = dynamic_cast<QMessageBox&>(widget);
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible());
    box.button(QMessageBox::Yes)->click();
  });
  EXPECT_TRUE(dialogs.AskYesNo(nullptr, "Would you like to SAVE this game?", "Save Game?", DefaultButton::No));
}

TEST(QtDialogs, AMessageWithoutATitleShowsTheApplicationTitle) {
  QtDialogs dialogs(GameIcon());
  bool seen = false;
  WhenOpen([&](QWidget& widget) {
    auto& box = dynamic_cast<QMessageBox&>(widget);
    EXPECT_EQ(box.windowTitle(), "Falbrik");
    seen = true;
    box.button(QMessageBox::Ok)->click();
  });
  dialogs.ShowMessage(nullptr, "Sorry.", "");
  EXPECT_TRUE(seen);
}

TEST(QtDialogs, TheInputBoxGivesTheTextOrEmptyOnCancel) {
  QtDialogs dialogs(GameIcon());
  WhenOpen([](QWidget& box) {
    EXPECT_EQ(box.findChild<QLabel*>()->textFormat(), Qt::PlainText);
    EXPECT_EQ(box.findChild<QLineEdit*>()->text(), "preset");
    box.findChild<QLineEdit*>()->setText("typed");
    dynamic_cast<QDialog&>(box).accept();
  });
  EXPECT_EQ(dialogs.AskText(nullptr, {"Message:", "Set MOTD", "preset", 1200}), "typed");
  WhenOpen([](QWidget& box) { dynamic_cast<QDialog&>(box).reject(); });
  EXPECT_EQ(dialogs.AskText(nullptr, {"Message:", "Set MOTD", "preset", -1}), "");
}

} // namespace
} // namespace falbrik
