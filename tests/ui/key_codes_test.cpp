/*
 * Checks the two ways a key becomes a key code: from a Qt key with its modifiers, and from an X11
 * key position. Tables fix chosen keys for each way, with 0 for a key that has no code. The last
 * test then sweeps both ways and compares the codes they yield with IsKeyboardCode, so a key added
 * to either translation also needs its code accepted there.
 */
#include "ui/key_codes.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <set>

#include "state/key_bindings.h"

namespace falbrik {
namespace {

// A shifted character gives the code of the key that types it, so Key_Exclam gives 49 just as
// Key_1 does. `shift` adds 1 for Shift, 2 for Ctrl and 4 for Alt, making Ctrl+Alt 6. The keypad
// modifier adds nothing to it but can choose another code: Key_Asterisk is 106 on the keypad and
// 56 without it.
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
      {Qt::Key_Exclam, Qt::ShiftModifier, 49, 1}, // Shift+1
      {Qt::Key_ParenRight, Qt::ShiftModifier, 48, 1},
      {Qt::Key_1, Qt::NoModifier, 49, 0},
      {Qt::Key_5, Qt::KeypadModifier, 101, 0},
      {Qt::Key_Asterisk, Qt::KeypadModifier, 106, 0},
      {Qt::Key_Asterisk, Qt::ShiftModifier, 56, 1}, // Shift+8
      {Qt::Key_Plus, Qt::KeypadModifier, 107, 0},
      {Qt::Key_Plus, Qt::ShiftModifier, 187, 1}, // Shift+=
      {Qt::Key_Minus, Qt::KeypadModifier, 109, 0},
      {Qt::Key_Period, Qt::KeypadModifier, 110, 0},
      {Qt::Key_Slash, Qt::KeypadModifier, 111, 0},
      {Qt::Key_Enter, Qt::KeypadModifier, 13, 0},
      {Qt::Key_Backtab, Qt::ShiftModifier, 9, 1}, // Shift+Tab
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
      {Qt::Key_NumLock, Qt::NoModifier, 144, 0},
      {Qt::Key_ScrollLock, Qt::NoModifier, 145, 0},
      {Qt::Key_Super_L, Qt::NoModifier, 91, 0}, // the Windows keys
      {Qt::Key_Meta, Qt::NoModifier, 91, 0},
      {Qt::Key_Super_R, Qt::NoModifier, 92, 0},
      {Qt::Key_Menu, Qt::NoModifier, 93, 0},
      {Qt::Key_F13, Qt::NoModifier, 124, 0},
      {Qt::Key_F24, Qt::NoModifier, 135, 0},
      {Qt::Key_Clear, Qt::KeypadModifier, 12, 0}, // keypad 5 without Num Lock
      {Qt::Key_F25, Qt::NoModifier, 0, 0},        // not on a PC keyboard
      {Qt::Key_VolumeUp, Qt::NoModifier, 0, 0},
  };
  for (const auto& c : cases) {
    // An event built this way carries no native scan code, so the answer has to come from the Qt
    // key and the modifiers alone.
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    const KeyPress press = ReadKeyPress(event);
    EXPECT_EQ(press.code, c.code) << "Qt key " << c.key;
    EXPECT_EQ(press.shift, c.shift) << "Qt key " << c.key;
  }
}

TEST(KeyCodes, KeyPositionsOfAStandardKeyboard) {
  const struct {
    quint32 x11;
    // The digit row runs from 1 to 9 and then 0, so position 18 gives 57 but 19 drops back to 48.
    // Positions 9 and 36 are Escape and Enter, yet give 0 here; their codes, 27 and 13, come from
    // the Qt key.
    int code;
  } cases[] = {{10, 49}, {18, 57},  {19, 48},  {20, 189}, {21, 187}, {24, 81}, {34, 219},
               {38, 65}, {47, 186}, {48, 222}, {49, 192}, {51, 220}, {52, 90}, {61, 191},
               {9, 0},   {22, 0},   {36, 0},   {62, 0},   {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(KeyCodeOfPosition(c.x11), c.code) << c.x11;
}

// The settings reader keeps exactly the codes a key gives: every code read
// from a key is one it keeps, and every code it keeps comes from some key.
TEST(KeyCodes, TheKeyboardCodesAreThoseTheKeysGive) {
  std::set<int> given;
  // 0 means no code, so it must stay out of the set; the last loop then expects IsKeyboardCode(0)
  // to be false.
  const auto take = [&](int code) {
    if (code != 0) given.insert(code);
  };
  // Qt's keys for Latin-1 characters share the characters' own numbers. Each is tried on and off
  // the keypad, as that can change the code.
  for (int key = 0x20; key <= 0xff; ++key)
    for (bool keypad : {false, true}) take(KeyCodeOfQtKey(key, keypad));
  // Qt numbers the keys that type no character, such as Escape, the arrows and F1, from 0x01000000
  // up.
  for (int key = 0x01000000; key <= 0x0100ffff; ++key)
    for (bool keypad : {false, true}) take(KeyCodeOfQtKey(key, keypad));
  // X11 key positions fit in a byte, so this covers them all.
  for (quint32 x11 = 0; x11 < 256; ++x11) take(KeyCodeOfPosition(x11));
  // Starts below 0 and ends above 255 so that a bound wrong by one shows up.
  for (int code = -1; code <= 256; ++code) EXPECT_EQ(IsKeyboardCode(code), given.count(code) == 1) << code;
}

} // namespace
} // namespace falbrik
