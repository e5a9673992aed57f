#pragma once
// The key configuration screen's own variables. They live for the whole run,
// also while the screen is closed: a capture left waiting when the screen
// closed is still waiting when it opens again.

#include <array>
#include <string>

#include "state/key_bindings.h"

namespace falbrik {

struct KeysVars {
  int waitingForKey = 0; // 1 while a key press is awaited
  // setRotate, setLeft, setRight, setDrop by Binding: 1 for the binding
  // being captured; at most one is 1.
  std::array<int, kKeyBindings.size()> setKey{};
  std::string keyName; // display name of the key last captured

  int& set(Binding binding) { return setKey[BindingIndex(binding)]; }
  int set(Binding binding) const { return setKey[BindingIndex(binding)]; }
};

} // namespace falbrik
