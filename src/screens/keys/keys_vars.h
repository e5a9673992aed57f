#pragma once
// The key configuration screen's own variables. They live for the whole run,
// also while the screen is closed: a capture left waiting when the screen
// closed is still waiting when it opens again.

#include <string>

namespace falbrik {

struct KeysVars {
  int waitingForKey = 0; // 1 while a key press is awaited
  int setRotate = 0;     // 1 for the binding being captured; at most one is 1
  int setRight = 0;
  int setLeft = 0;
  int setDrop = 0;
  std::string keyName; // display name of the key last captured
};

} // namespace falbrik
