#pragma once
// Key presses as the game compares them: Windows-style virtual-key codes
// chosen by the physical key, not by the character it types (Shift+1 is 49),
// and a shift state of 1 (Shift) + 2 (Ctrl) + 4 (Alt).

#include <QtGlobal>
#include <Qt>

class QKeyEvent;

namespace falbrik {

struct KeyPress {
  int code = 0;  // virtual-key code; 0 for a key outside the table
  int shift = 0; // 1 Shift + 2 Ctrl + 4 Alt
};

// The codes the screens act on themselves (the game's pause keys are
// kPauseKeys, beside the bindings they must not share).
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyX = 88;

// Ctrl+X with Ctrl alone held (shift state exactly 2): every screen that
// has it leaves the program on it; Ctrl+Shift+X is no exit key.
constexpr bool IsCtrlX(const KeyPress& key) { return key.code == kKeyX && key.shift == 2; }

KeyPress ReadKeyPress(const QKeyEvent& event);

int ShiftState(Qt::KeyboardModifiers modifiers);

// The code of a Qt key; keypad tells a keypad key from its twin on the main
// keyboard. A shifted character of a US keyboard gives the code of its key
// (Qt::Key_Exclam gives 49). 0 for a key outside the table.
int KeyCodeOfQtKey(int qtKey, bool keypad);

// The code of the key at an X11 key code (evdev + 8) of a standard keyboard,
// for the keys whose code depends on where they are rather than on what they
// type: the digit row, the punctuation keys and the letters. 0 for any other.
int KeyCodeOfPosition(quint32 x11KeyCode);

} // namespace falbrik
