#pragma once
// The key configuration screen with scripted boxes, for the scale tests.

#include <gtest/gtest.h>

#include "screens/keys/keys_screen.h"
#include "ui/scripted_dialogs.h"

namespace falbrik {

struct KeysFixture : ::testing::Test {
  PublicVars vars;
  KeysVars keysVars;
  ScriptedDialogs dialogs;
  KeysScreen screen{KeysScreenServices{vars, keysVars, dialogs, [] {}}};
};

} // namespace falbrik
