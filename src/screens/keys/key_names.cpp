#include "screens/keys/key_names.h"

#include <array>
#include <cmath>
#include <optional>

#include "state/text_encoding.h"

namespace falbrik {

namespace {

std::optional<double> CodeOf(const Value& binding) {
  const std::optional<double> number = binding.asNumber();
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return number;
}

} // namespace

std::string KeyDisplayName(int code) {
  switch (code) {
  case 32: return "Spacebar";
  case 37: return "Left Arrow";
  case 38: return "Up Arrow";
  case 39: return "Right Arrow";
  case 40: return "Down Arrow";
  default: break;
  }
  if (code < 0 || code > 255) return kUnknownKeyName;
  return Cp1252ToUtf8(std::string(1, static_cast<char>(code)));
}

std::string BindingDisplayName(const Value& binding) {
  const std::optional<double> code = CodeOf(binding);
  if (!code || *code != std::floor(*code) || *code < 0 || *code > 255) return kUnknownKeyName;
  return KeyDisplayName(static_cast<int>(*code));
}

bool BindingsShareAKey(const PublicVars& vars) {
  std::array<std::optional<double>, kKeyBindings.size()> codes;
  for (std::size_t k = 0; k < codes.size(); ++k) codes[k] = CodeOf(vars.keys.codes[k]);
  for (std::size_t first = 0; first < codes.size(); ++first)
    for (std::size_t second = first + 1; second < codes.size(); ++second)
      if (codes[first] && codes[second] && *codes[first] == *codes[second]) return true;
  return false;
}

} // namespace falbrik
