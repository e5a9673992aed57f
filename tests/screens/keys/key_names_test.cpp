// Names of keys and shared bindings, without a window.
#include "screens/keys/key_names.h"
#include "state/key_bindings.h"
#include "storage/settings.h"

#include <gtest/gtest.h>

#include <limits>

namespace falbrik {
namespace {

TEST(KeyDisplayNameTest, NamesTheArrowsAndSpaceAndShowsOtherCodesAsTheirCharacter) {
  const std::pair<int, const char*> cases[] = {
      {32, "Spacebar"}, {37, "Left Arrow"}, {38, "Up Arrow"}, {39, "Right Arrow"}, {40, "Down Arrow"}, {65, "A"},
      {49, "1"},        {112, "p"},         {186, "º"},       {222, "Þ"},          {256, "Unknown"},   {-1, "Unknown"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(KeyDisplayName(code), name) << code;
}

TEST(BindingDisplayNameTest, ABoundKeyIsNamedAsWhenItWasCaptured) {
  const std::pair<KeyBinding, const char*> cases[] = {
      {KeyBinding(32), "Spacebar"},      // not a blank
      {KeyBinding(40), "Down Arrow"},    // also on another binding than drop
      {BindingAsRead("38"), "Up Arrow"}, // as read from the settings file
      {BindingAsRead("90"), "Z"},
      {BindingAsRead("abc"), "Unknown"}, // hand-edited files only from here on
      {BindingAsRead(""), "Unknown"},
      {BindingAsRead("12.5"), "Unknown"},
      {KeyBinding(300), "Unknown"},
      {KeyBinding(-5), "Unknown"},
      {BindingAsRead(std::string(400, '9')), "Unknown"}, // too large for a double
  };
  for (const auto& [binding, name] : cases) EXPECT_EQ(BindingDisplayName(binding), name) << binding.text();
}

TEST(BindingsShareAKeyTest, ComparesEveryPairAsKeyCodes) {
  // Bindings in kKeyBindings' order: rotate, left, right, drop.
  const struct {
    KeyBinding rotate, left, right, drop;
    bool share;
  } cases[] = {
      {38, 37, 39, 40, false},
      {38, 37, 38, 40, true},                                      // rotate-right
      {38, 38, 39, 40, true},                                      // rotate-left
      {40, 37, 39, 40, true},                                      // rotate-drop
      {38, 39, 39, 40, true},                                      // left-right
      {38, 37, 40, 40, true},                                      // right-drop
      {38, 37, 39, 37, true},                                      // left-drop
      {BindingAsRead("38"), 37, 39, 38, true},                     // a text read from the file and a captured number
      {BindingAsRead("abc"), BindingAsRead("abc"), 39, 40, false}, // spells no key, so matches none
  };
  for (const auto& c : cases) {
    KeyBindings keys;
    keys[Binding::Rotate] = c.rotate;
    keys[Binding::Left] = c.left;
    keys[Binding::Right] = c.right;
    keys[Binding::Drop] = c.drop;
    EXPECT_EQ(BindingsShareAKey(keys), c.share)
        << c.rotate.text() << "," << c.left.text() << "," << c.right.text() << "," << c.drop.text();
  }
}

} // namespace
} // namespace falbrik
