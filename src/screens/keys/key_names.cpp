/*
 * Turns key codes and stored bindings into label text, with both paths ending in KeyDisplayName.
 */
#include "screens/keys/key_names.h"

#include "state/key_bindings.h"
#include "text/text_encoding.h"

namespace falbrik {

std::string KeyDisplayName(int code) {
  switch (code) {
  case 32: return "Spacebar";
  case 37: return "Left Arrow";
  case 38: return "Up Arrow";
  case 39: return "Right Arrow";
  case 40: return "Down Arrow";
  default: break;
  }
  // Checked before the cast to char, which would wrap 321 to 65 and show "A".
  if (code < 0 || code > 255) return kUnknownKeyName;
  return Cp1252ToUtf8(std::string(1, static_cast<char>(code)));
}

std::string BindingDisplayName(const KeyBinding& binding) {
  const std::optional<int> code = binding.ByteCode();
  return code ? KeyDisplayName(*code) : kUnknownKeyName;
}

} // namespace falbrik
