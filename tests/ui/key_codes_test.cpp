#include "ui/key_codes.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace falbrik {
namespace {

TEST(KeyCodes, QtKeysGiveTheCodeOfTheirPhysicalKey) {
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    int code;
    int shift;
  } cases[] = {
      {Qt::Key_X, Qt::ControlModifier, 88, 2},
      {Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, 88, 3},
      {Qt::Key_X, Qt::ControlModifier | Qt::AltModifier, 88, 6},
      {Qt::Key_P, Qt::NoModifier, 80, 0},
      {Qt::Key_Escape, Qt::ShiftModifier, 27, 1},
      {Qt::Key_Exclam, Qt::ShiftModifier, 49, 1},   // Shift+1
      {Qt::Key_ParenRight, Qt::ShiftModifier, 48, 1},
      {Qt::Key_1, Qt::NoModifier, 49, 0},
      {Qt::Key_5, Qt::KeypadModifier, 101, 0},
      {Qt::Key_Asterisk, Qt::KeypadModifier, 106, 0},
      {Qt::Key_Asterisk, Qt::ShiftModifier, 56, 1}, // Shift+8
      {Qt::Key_Plus, Qt::KeypadModifier, 107, 0},
      {Qt::Key_Plus, Qt::ShiftModifier, 187, 1},    // Shift+=
      {Qt::Key_Minus, Qt::KeypadModifier, 109, 0},
      {Qt::Key_Period, Qt::KeypadModifier, 110, 0},
      {Qt::Key_Slash, Qt::KeypadModifier, 111, 0},
      {Qt::Key_Enter, Qt::KeypadModifier, 13, 0},
      {Qt::Key_Backtab, Qt::ShiftModifier, 9, 1},   // Shift+Tab
      {Qt::Key_Space, Qt::NoModifier, 32, 0},
      {Qt::Key_Up, Qt::NoModifier, 38, 0},
      {Qt::Key_Down, Qt::NoModifier, 40, 0},
      {Qt::Key_Delete, Qt::NoModifier, 46, 0},
      {Qt::Key_F1, Qt::NoModifier, 112, 0},
      {Qt::Key_F12, Qt::NoModifier, 123, 0},
      {Qt::Key_Colon, Qt::ShiftModifier, 186, 1},
      {Qt::Key_QuoteLeft, Qt::NoModifier, 192, 0},
      {Qt::Key_BraceLeft, Qt::ShiftModifier, 219, 1},
      {Qt::Key_Bar, Qt::ShiftModifier, 220, 1},
      {Qt::Key_QuoteDbl, Qt::ShiftModifier, 222, 1},
      {Qt::Key_Control, Qt::ControlModifier, 17, 2},
      {Qt::Key_Alt, Qt::AltModifier, 18, 4},
      {Qt::Key_Meta, Qt::NoModifier, 0, 0},         // not in the table
  };
  for (const auto& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    const KeyPress press = ReadKeyPress(event);
    EXPECT_EQ(press.code, c.code) << "Qt key " << c.key;
    EXPECT_EQ(press.shift, c.shift) << "Qt key " << c.key;
  }
}

TEST(KeyCodes, KeyPositionsOfAStandardKeyboard) {
  const struct {
    quint32 x11;
    int code;
  } cases[] = {{10, 49}, {18, 57}, {19, 48}, {20, 189}, {21, 187}, {24, 81}, {34, 219}, {38, 65}, {47, 186},
               {48, 222}, {49, 192}, {51, 220}, {52, 90}, {61, 191}, {9, 0}, {22, 0}, {36, 0}, {62, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(KeyCodeOfPosition(c.x11), c.code) << c.x11;
}

} // namespace
} // namespace falbrik
