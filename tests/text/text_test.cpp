// The text helpers: the code page, upper case, trimming and comparing.
#include <gtest/gtest.h>

#include "text/text.h"
#include "text/text_encoding.h"

namespace falbrik {
namespace {

// The literals below are split after \xFF and \xC3 because a hex escape would swallow the b or c
// that follows as further digits. Each broken byte gives one "?", and so does each whole character
// outside the code page, whether three bytes long or four.
TEST(TextEncoding, CodePageRoundTripsEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  // Invalid UTF-8 and characters outside the code page become "?".
  EXPECT_EQ(Utf8ToCp1252("a\xFF"
                         "b\xC3"
                         "c\xE4\xB8\xAD\xF0\x9F\x98\x80"),
            "a?b?c??");
  EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??"); // an overlong "/" stays no "/"
}

TEST(TextEncoding, UpperCaseCoversTheCodePageLetters) {
  EXPECT_EQ(UpperCase("bob smith"), "BOB SMITH");
  // Not a fixed step between bytes: \xC3\xBF becomes \xC5\xB8, in another block, while the
  // division sign \xC3\xB7 sits among the small letters and must stay as it is.
  EXPECT_EQ(UpperCase("jos\xC3\xA9 \xC3\xBF \xC5\xA1\xC5\x93\xC5\xBE \xC3\xB7"),
            "JOS\xC3\x89 \xC5\xB8 \xC5\xA0\xC5\x92\xC5\xBD \xC3\xB7");
  // A byte that is not valid UTF-8 passes through, and the letters after it are still raised.
  EXPECT_EQ(UpperCase("a\xFFz"), "A\xFFZ");
}

TEST(TextEncoding, CountsAndCutsWholeCharacters) {
  EXPECT_EQ(CharacterCount("caf\xC3\xA9"), 4u);
  // Four characters are five bytes here; a cut at four bytes would split the last letter.
  EXPECT_EQ(FirstCharacters("caf\xC3\xA9s", 4), "caf\xC3\xA9");
  EXPECT_EQ(FirstCharacters("ab", 5), "ab");
}

TEST(Text, TrimTakesOnlyTheGivenBlanksFromBothEnds) {
  const struct {
    std::string_view text, blanks, trimmed, trimmedLeft;
  } cases[] = {
      {"  ann  ", " ", "ann", "ann  "},
      {"   ", " ", "", ""},
      {"", " ", "", ""},
      {"\tann b\t", " ", "\tann b\t", "\tann b\t"}, // a tab is no blank for a name
      {" \tkey = 1\t ", " \t", "key = 1", "key = 1\t "},
      {"key 40\r", " \t\r", "key 40", "key 40\r"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Trim(c.text, c.blanks), c.trimmed) << c.text;
    // The right end keeps its blanks, so "  ann  " leaves "ann  ".
    EXPECT_EQ(TrimLeft(c.text, c.blanks), c.trimmedLeft) << c.text;
  }
}

TEST(Text, SameTextIgnoresCaseAcrossTheCodePage) {
  EXPECT_TRUE(SameText("jsmith", "JSmith"));
  EXPECT_TRUE(SameText("jos\xC3\xA9", "JOS\xC3\x89"));
  EXPECT_TRUE(SameText("", ""));
  EXPECT_FALSE(SameText("jsmith", "jsmith2"));
  EXPECT_FALSE(SameText("ann", " ann")); // no trimming
}

// Our own files spell each number one way: plain digits, no sign, no
// leading zero, within the field's range.
TEST(Text, PlainNumberTakesOnlyTheOneSpellingWithinItsRange) {
  const struct {
    std::string_view digits;
    std::uint64_t highest;
    std::optional<std::uint64_t> value;
  } cases[] = {
      {"0", 10, 0},
      {"7", 10, 7},
      {"10", 10, 10},
      {"11", 10, std::nullopt},
      {"18446744073709551615", UINT64_MAX, UINT64_MAX},
      {"18446744073709551616", UINT64_MAX, std::nullopt},
      {"", 10, std::nullopt},
      {"07", 10, std::nullopt},
      {"00", 10, std::nullopt},
      {"+7", 10, std::nullopt},
      {"-7", 10, std::nullopt},
      {"7 ", 10, std::nullopt},
      {" 7", 10, std::nullopt},
      {"7a", 10, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainNumber(c.digits, c.highest), c.value) << c.digits;
}

} // namespace
} // namespace falbrik
