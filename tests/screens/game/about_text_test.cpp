/*
 * Splits the about text at its CRLF breaks and pins down the line count, the blank lines, the
 * indents and the version headings.
 */
#include "screens/game/about_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace falbrik {
namespace {

// The piece after the last break is kept even when it is empty: "a\r\nb" gives "a" and "b", while
// "a\r\n" gives "a" and "".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  return lines;
}

TEST(AboutText, ThirtyLinesWithTheirIndentsAndNoBreakAfterTheLast) {
  const std::vector<std::string> lines = Lines(AboutText());
  // An ASSERT, because the checks below index up to lines[29] and must not run on a shorter text.
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[1], "     " + std::string(57, '-'));
  EXPECT_EQ(lines[3], "    Version 1.0 (Spring, 2000)");
  EXPECT_EQ(lines[26], "      - adjusted timing so you can live past 130 lines");
  EXPECT_EQ(lines[29], "      - added 'save game' feature");
  for (int n : {2, 5, 11, 17, 23, 27}) EXPECT_EQ(lines[n], "") << n;
  EXPECT_EQ(lines[0].rfind("    FALBRIK", 0), 0u);
  EXPECT_EQ(lines[6].rfind("    Version 2.0 (by ", 0), 0u);
  EXPECT_TRUE(lines[6].ends_with(", Fall, 2001)"));
  EXPECT_TRUE(lines[18].ends_with(", Spring, 2002)"));
  EXPECT_TRUE(lines[28].ends_with(", Spring, 2004)"));
}

} // namespace
} // namespace falbrik
