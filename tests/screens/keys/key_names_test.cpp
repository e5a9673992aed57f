// Names of keys and shared bindings, without a window.
#include "screens/keys/key_names.h"

#include <gtest/gtest.h>

#include <limits>

namespace falbrik {
namespace {

TEST(KeyDisplayNameTest, NamesTheArrowsAndSpaceAndShowsOtherCodesAsTheirCharacter) {
  const std::pair<int, const char*> cases[] = {
      {32, "Spacebar"}, {37, "Left Arrow"}, {38, "Up Arrow"}, {39, "Right Arrow"}, {40, "Down Arrow"},
      {65, "A"},        {49, "1"},          {112, "p"},       {186, "º"},         {222, "Þ"},
      {256, "Unknown"}, {-1, "Unknown"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(KeyDisplayName(code), name) << code;
}

TEST(BindingDisplayNameTest, ABoundKeyIsNamedAsWhenItWasCaptured) {
  const std::pair<Value, const char*> cases[] = {
      {Value(32), "Spacebar"},       // not a blank
      {Value(40), "Down Arrow"},     // also on another binding than drop
      {Value("38"), "Up Arrow"},     // as read from the settings file
      {Value("90"), "Z"},
      {Value("abc"), "Unknown"},     // hand-edited files only from here on
      {Value(""), "Unknown"},
      {Value("12.5"), "Unknown"},
      {Value(300), "Unknown"},
      {Value(-5), "Unknown"},
      {Value(std::numeric_limits<double>::infinity()), "Unknown"},
  };
  for (const auto& [binding, name] : cases) EXPECT_EQ(BindingDisplayName(binding), name) << binding.text();
}

TEST(BindingsShareAKeyTest, ComparesEveryPairAsKeyCodes) {
  const auto share = [](Value rotate, Value right, Value left, Value drop) {
    PublicVars vars;
    vars.keys[Binding::Rotate] = rotate;
    vars.keys[Binding::Right] = right;
    vars.keys[Binding::Left] = left;
    vars.keys[Binding::Drop] = drop;
    return BindingsShareAKey(vars);
  };
  EXPECT_FALSE(share(38, 39, 37, 40));
  EXPECT_TRUE(share(38, 38, 37, 40));        // rotate-right
  EXPECT_TRUE(share(38, 39, 37, 37));        // left-drop
  EXPECT_TRUE(share(40, 39, 37, 40));        // rotate-drop
  EXPECT_TRUE(share(Value("38"), 39, 37, 38)); // a text read from the file and a captured number
  EXPECT_FALSE(share(Value("abc"), Value("abc"), 37, 40)); // spells no key, so matches none
}

} // namespace
} // namespace falbrik
