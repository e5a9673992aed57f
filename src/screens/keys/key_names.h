#pragma once
// What the key configuration screen shows for a key code. No Qt here.

#include <string>

#include "state/publicvars.h"
#include "state/key_bindings.h"

namespace falbrik {

// Shown for a binding that stands for no code from 0 to 255.
inline constexpr const char* kUnknownKeyName = "Unknown";

// "Spacebar", "Left Arrow", "Up Arrow", "Right Arrow", "Down Arrow" for 32
// and 37..40; any other code from 0 to 255 as the one character with that
// code in the Windows-1252 code page (65 "A", 49 "1", 112 "p", 186 "º"), as
// UTF-8; kUnknownKeyName outside 0..255.
std::string KeyDisplayName(int code);

// The name a binding shows when the screen opens, the same as when its key
// was captured. A binding that is not a whole number from 0 to 255 (only a
// hand-edited settings file gives one) shows kUnknownKeyName.
std::string BindingDisplayName(const KeyBinding& binding);

} // namespace falbrik
