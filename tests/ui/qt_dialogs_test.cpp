// The modal Qt boxes, answered by a timer while they are open.
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QPixmap>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

// The OK button of a message box.
QPushButton& OkButton(QWidget& box) {
  QDialogButtonBox* buttons = box.findChild<QDialogButtonBox*>();
  EXPECT_NE(buttons, nullptr);
  return *buttons->button(QDialogButtonBox::Ok);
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
    OkButton(box).click();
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
  WhenOpen([&](QWidget& box) {
    QTimer::singleShot(0, &box, [&box] { QTest::keyClick(&box, Qt::Key_Return); }); // OK is the default
    seen = true;
    EXPECT_EQ(box.windowTitle(), "Falbrik");
    const auto* text = box.findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "<b>Sorry.</b>\nTry again.");
  });
  dialogs.ShowMessage(nullptr, "<b>Sorry.</b>\r\nTry again.", "");
  EXPECT_TRUE(seen);
}

// The message of the day holds up to 1024 bytes, perhaps one word without
// a space or a column of short lines: the box never grows past the screen,
// and its OK button stays on it.
TEST(QtDialogs, ALongMessageGivesABoxInsideTheScreenWithItsButtonOnIt) {
  std::string shortLines, shownLines;
  while (shortLines.size() + 4 <= 1024) shortLines += "ab\r\n", shownLines += "ab\n";
  const struct {
    const char* name;
    std::string text;
    std::string shown;
  } messages[] = {{"one word", std::string(1024, 'W'), std::string(1024, 'W')},
                  {"short lines", shortLines, shownLines}};
  QtDialogs dialogs(GameIcon());
  for (const auto& message : messages) {
    SCOPED_TRACE(message.name);
    bool seen = false;
    WhenOpen([&](QWidget& box) {
      seen = true;
      QPushButton& ok = OkButton(box);
      QTimer::singleShot(0, &ok, &QPushButton::click); // closes the box whatever fails below
      const QRect screen = box.screen()->availableGeometry();
      const QRect boxArea(box.mapToGlobal(QPoint(0, 0)), box.size());
      EXPECT_TRUE(screen.contains(boxArea)) << boxArea.width() << "x" << boxArea.height() << " at " << boxArea.x()
                                            << "," << boxArea.y() << " on " << screen.width() << "x" << screen.height();
      const QRect button(ok.mapTo(&box, QPoint(0, 0)), ok.size());
      EXPECT_TRUE(ok.isVisible());
      EXPECT_TRUE(box.rect().contains(button)) << button.x() << "," << button.y();
      // All of the text is there to be read: wrapped, nothing off to the side.
      auto* text = box.findChild<QTextEdit*>();
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->toPlainText().toStdString(), message.shown);
      EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0);
    });
    dialogs.ShowMessage(nullptr, message.text, "Message of the Day");
    EXPECT_TRUE(seen);
  }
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
