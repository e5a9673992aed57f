#include "ui/key_codes.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <array>
#include <utility>

namespace falbrik {

namespace {

constexpr std::array<std::pair<int, int>, 31> kNamedKeys = {{
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},      {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},      {Qt::Key_AltGr, 18},    {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},      {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},      {Qt::Key_Home, 36},     {Qt::Key_Left, 37},        {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},    {Qt::Key_Down, 40},     {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},   {Qt::Key_Super_L, 91},  {Qt::Key_Meta, 91},        {Qt::Key_Super_R, 92},
    {Qt::Key_Menu, 93},     {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
}};

// clang-format off
constexpr std::array<std::pair<int, int>, 5> kKeypadSymbols = {{
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109}, {Qt::Key_Period, 110}, {Qt::Key_Slash, 111},
}};
// clang-format on

// Both characters of each punctuation key and each shifted digit of a US
// keyboard, with the key's code.
constexpr std::array<std::pair<int, int>, 32> kCharacterKeys = {{
    {Qt::Key_Semicolon, 186},  {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},        {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},       {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},     {Qt::Key_Greater, 190},    {Qt::Key_Slash, 191},        {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},  {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},  {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},        {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},   {Qt::Key_Exclam, 49},        {Qt::Key_At, 50},
    {Qt::Key_NumberSign, 51},  {Qt::Key_Dollar, 52},      {Qt::Key_Percent, 53},       {Qt::Key_AsciiCircum, 54},
    {Qt::Key_Ampersand, 55},   {Qt::Key_Asterisk, 56},    {Qt::Key_ParenLeft, 57},     {Qt::Key_ParenRight, 48},
}};

template <std::size_t N>
int Lookup(const std::array<std::pair<int, int>, N>& table, int key) {
  for (const auto& [qtKey, code] : table)
    if (qtKey == key) return code;
  return 0;
}

// X11 key codes (evdev + 8) of a standard keyboard, from key code 10 on.
// Letters are listed for layouts whose letter keys type no Latin letter.
constexpr std::array<int, 52> kPositions = {
    49, 50,  51, 52, 53, 54, 55, 56,  57,  48,  189, 187, // 10..21: 1..0 - =
    0,  0,                                                // 22, 23: Backspace, Tab
    81, 87,  69, 82, 84, 89, 85, 73,  79,  80,  219, 221, // 24..35: Q..P [ ]
    0,  0,                                                // 36, 37: Enter, Ctrl
    65, 83,  68, 70, 71, 72, 74, 75,  76,  186, 222, 192, // 38..49: A..L ; ' `
    0,  220,                                              // 50, 51: Shift, backslash
    90, 88,  67, 86, 66, 78, 77, 188, 190, 191,           // 52..61: Z..M , . /
};

bool UsesScanCodes() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

} // namespace

int ShiftState(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) + (modifiers & Qt::ControlModifier ? 2 : 0) +
         (modifiers & Qt::AltModifier ? 4 : 0);
}

int KeyCodeOfQtKey(int qtKey, bool keypad) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return (keypad ? 96 : 48) + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  if (int code = Lookup(kNamedKeys, qtKey)) return code;
  if (keypad)
    if (int code = Lookup(kKeypadSymbols, qtKey)) return code;
  return Lookup(kCharacterKeys, qtKey);
}

int KeyCodeOfPosition(quint32 x11KeyCode) {
  if (x11KeyCode < 10 || x11KeyCode >= 10 + kPositions.size()) return 0;
  return kPositions[x11KeyCode - 10];
}

KeyPress ReadKeyPress(const QKeyEvent& event) {
  const bool keypad = event.modifiers() & Qt::KeypadModifier;
  const int byKey = KeyCodeOfQtKey(event.key(), keypad);
  int code = byKey;
  // Shifted digits and punctuation type other characters on other layouts;
  // the key's place says which key it is. A letter the layout names stays.
  if (!keypad && UsesScanCodes() && !(byKey >= 65 && byKey <= 90))
    if (int byPosition = KeyCodeOfPosition(event.nativeScanCode())) code = byPosition;
  int shift = ShiftState(event.modifiers());
  // A modifier key pressed alone counts in its own shift state, as it is held.
  if (code == 16) shift |= 1;
  if (code == 17) shift |= 2;
  if (code == 18) shift |= 4;
  return {code, shift};
}

} // namespace falbrik
