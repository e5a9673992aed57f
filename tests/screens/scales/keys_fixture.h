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
  Session session; // no files: these tests never save the keys
  KeysScreen screen{KeysScreenServices{vars, session, keysVars, dialogs, [] {}}};
};

} // namespace falbrik
