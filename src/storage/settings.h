#pragma once
// The per-player settings file: the four key bindings (section "keys") and
// whether the sound is off (section "sound", key "on": "1" means off).

#include <string>

#include "state/publicvars.h"
#include "storage/file_result.h"

namespace falbrik {

// A binding as the file holds it: it stands for the number its text spells
// (ParseNumber), and for no key when the text spells none or a number too
// large for a double.
KeyBinding BindingAsRead(std::string text);

// The start-up reading. The bindings come back as the defaults (the arrow
// keys) when the rotate key is missing, not a number, or a code no key of
// the keyboard gives, when two of the four stand for one key, or when one
// stands for a key the game takes for itself (kPauseKeys); otherwise the
// other three are the texts read, without a range test. Whatever the keys,
// the sound is off exactly when "on" is the number 1. Reading never creates
// the file.
void ReadSettings(const std::string& path, PublicVars& vars);

// "on" = "1" when the sound is off, else "0".
FileResult WriteSoundSetting(const std::string& path, bool soundOff);

// The four bindings in kKeyBindings' order (rotate, left, right, drop),
// each as the decimal text of the binding, in one write of the file.
FileResult WriteKeyBindings(const std::string& path, const PublicVars& vars);

} // namespace falbrik
