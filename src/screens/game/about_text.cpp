/*
 * Builds the about text from a table with one row per line. AboutText walks the rows in order and
 * writes each one's indent, its text and, for credited rows, the credit and what follows it. The
 * rule's dashes are not in the table: its row is found by index.
 */
#include "screens/game/about_text.h"

#include <array>
#include <string_view>

namespace falbrik {

namespace {

constexpr std::string_view kCredit = "the Falbrik team";

struct AboutLine {
  int indent;
  std::string_view text;
  bool credited; // the credit and `after` follow the text
  std::string_view after;
};

// The size is written out: a row too many does not compile, but a row too few leaves an empty one
// that shows as a blank last line.
constexpr std::array<AboutLine, 30> kAboutLines = {{
    {4, "FALBRIK by ", true, ""},
    {5, "", false, ""}, // the rule, filled in below
    {0, "", false, ""},
    {4, "Version 1.0 (Spring, 2000)", false, ""},
    {6, "- removed secondary soundset cheat", false, ""},
    {0, "", false, ""},
    {4, "Version 2.0 (by ", true, ", Fall, 2001)"},
    {6, "- fixed bug that duplicated lines", false, ""},
    {6, "- made shapes droppable (not a single fall)", false, ""},
    {6, "- added better pause implementation", false, ""},
    {6, "- added high score server feature", false, ""},
    {0, "", false, ""},
    {4, "Version 2.1", false, ""},
    {6, "- added high lines server feature", false, ""},
    {6, "- reformatted graphics", false, ""},
    {6, "- added program log", false, ""},
    {6, "- added 'how to play' section", false, ""},
    {0, "", false, ""},
    {4, "Version 3.0 (by ", true, ", Spring, 2002)"},
    {6, "- reformatted main form", false, ""},
    {6, "- added multiple score capability", false, ""},
    {6, "- added 'message of the day' feature", false, ""},
    {6, "- added user-defined key settings", false, ""},
    {0, "", false, ""},
    {4, "Version 3.1", false, ""},
    {6, "- fixed annoying decimal bug (hopefully)", false, ""},
    {6, "- adjusted timing so you can live past 130 lines", false, ""},
    {0, "", false, ""},
    {4, "Version 4.0 (by ", true, ", Spring, 2004)"},
    {6, "- added 'save game' feature", false, ""},
}};

// Counts from 0 into kAboutLines, so it must change when a row is added above the rule.
constexpr int kRuleLine = 1;
constexpr int kRuleLength = 57;

} // namespace

std::string AboutText() {
  std::string text;
  for (std::size_t n = 0; n < kAboutLines.size(); ++n) {
    const AboutLine& line = kAboutLines[n];
    if (n > 0) text += kCrLf;
    text.append(static_cast<std::size_t>(line.indent), ' ');
    // The rule comes out as 5 spaces and 57 dashes; its own text is empty and adds nothing.
    if (n == kRuleLine) text.append(kRuleLength, '-');
    text += line.text;
    // Row 6, for example, becomes "Version 2.0 (by the Falbrik team, Fall, 2001)" after its 4
    // spaces.
    if (line.credited) {
      text += kCredit;
      text += line.after;
    }
  }
  return text;
}

} // namespace falbrik
