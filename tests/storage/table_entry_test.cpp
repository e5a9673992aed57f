// How one result enters one top-ten table.
#include "storage/table_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

namespace falbrik {
namespace {

// A table written as rows "number name", top first, each number kept as its
// caption when it is not the number's own text (as a design caption or a
// hand-edited file's); rows not given hold the design captions.
RankedTable Rows(const std::vector<std::string>& rows) {
  // Starting from the design table gives every row a value and a caption, so an empty list means
  // the table before any result.
  RankedTable table = ScoreTables::ResultsDesign().score;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    // The fields are split at white space, so a name in these rows cannot hold a space.
    std::istringstream fields(rows[row]);
    std::string number;
    fields >> number >> table[row].name;
    table[row].value = TableValue(number);
    // The value must be set first, as the comparison prints it: "900" prints the same and needs no
    // caption, while "007" has the value 7, prints as "7" and so keeps its text.
    table[row].caption = number == TableCaption({table[row].value, {}, {}}) ? std::nullopt : std::optional(number);
  }
  return table;
}

// The way back from Rows: a row shows its caption if it has one, so "007 I" and the design's
// "0000000 --------" come out as they went in.
std::vector<std::string> Written(const RankedTable& table) {
  std::vector<std::string> rows;
  for (const TableEntry& row : table) rows.push_back(TableCaption(row) + " " + row.name);
  return rows;
}

struct Case {
  // Also the end of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::vector<std::string> before;
  const char* player;
  std::int32_t result;
  std::vector<std::string> after; // empty: the table is left as it was
};

// ANN must beat her own 500 to enter here, a new player only the last row's 150.
const std::vector<std::string> kAnnTable = {"900 ZED", "600 BOB", "500 ANN", "450 CY",  "400 DI",
                                            "350 EVE", "300 FAY", "250 GUS", "200 HAL", "150 IDA"};

// A result must be above the player's upper entry or, for a player not in the table, above the
// last row; an equal one changes nothing. It goes below every row that is at least as high, and
// the entry it had to beat drops out. ME with 850 beats the upper 700, goes in under 900 and
// pushes 800 down a row, while the lower 400 of ME stays. Rows compare by value, not by caption:
// 80 does not beat "80.5", which counts as 80.
const Case kCases[] = {
    {"AnnEqualToHerBestChangesNothing", kAnnTable, "ANN", 500, {}},
    {"AnnBelowHerBestChangesNothingThoughItBeatsOthers", kAnnTable, "ANN", 400, {}},
    {"AnnBeatingHerBestMovesUpOverHerOldEntry",
     kAnnTable,
     "ANN",
     700,
     {"900 ZED", "700 ANN", "600 BOB", "450 CY", "400 DI", "350 EVE", "300 FAY", "250 GUS", "200 HAL", "150 IDA"}},
    {"NewPlayerEqualToTheLastEntersNothing", kAnnTable, "JO", 150, {}},
    {"NewPlayerOneAboveTheLastReplacesItAlone",
     kAnnTable,
     "JO",
     151,
     {"900 ZED", "600 BOB", "500 ANN", "450 CY", "400 DI", "350 EVE", "300 FAY", "250 GUS", "200 HAL", "151 JO"}},
    {"PlayersAlreadyAtTheScoreStayAbove",
     {"800 AL", "800 BO", "500 CY", "400 DI", "300 ED", "200 FI", "100 GU", "90 HU", "80 IV", "70 JA"},
     "NEW",
     800,
     {"800 AL", "800 BO", "800 NEW", "500 CY", "400 DI", "300 ED", "200 FI", "100 GU", "90 HU", "80 IV"}},
    {"TwoEntriesOfOnePlayerOnlyTheUpperIsGivenUp",
     {"900 AL", "800 BO", "700 ME", "600 CY", "500 DI", "400 ME", "300 ED", "200 FI", "100 GU", "50 HU"},
     "ME",
     850,
     {"900 AL", "850 ME", "800 BO", "600 CY", "500 DI", "400 ME", "300 ED", "200 FI", "100 GU", "50 HU"}},
    {"FirstResultOnTheDesignTableTakesTheTop",
     {},
     "ANN",
     5,
     {"5 ANN", "0000000 --------", "0000000 --------", "0000000 --------", "0000000 --------", "0000000 --------",
      "0000000 --------", "0000000 --------", "0000000 --------", "0000000 --------"}},
    {"ZeroEntersNothingOnTheDesignTable", {}, "ANN", 0, {}},
    {"ACaptionWithoutLeadingDigitsCountsAsZero",
     {"9 A", "8 B", "7 C", "6 D", "5 E", "4 F", "3 G", "2 H", "1 I", "abc J"},
     "ANN",
     1,
     {"9 A", "8 B", "7 C", "6 D", "5 E", "4 F", "3 G", "2 H", "1 I", "1 ANN"}},
    {"ACaptionCountsByItsLeadingNumber",
     {"9 A", "8 B", "7 C", "6 D", "5 E", "4 F", "3 G", "2 H", "1 I", "7x J"},
     "ANN",
     7,
     {}},
    {"ADecimalCaptionRanksByItsWholePart",
     {"99 A", "98 B", "97 C", "96 D", "95 E", "94 F", "93 G", "92 H", "91 I", "80.5 J"},
     "ANN",
     80,
     {}},
    {"ACaptionWithLeadingZerosRanksByItsNumberAndKeepsItsText",
     {"99 A", "98 B", "97 C", "96 D", "95 E", "94 F", "93 G", "92 H", "007 I", "5 J"},
     "ANN",
     8,
     {"99 A", "98 B", "97 C", "96 D", "95 E", "94 F", "93 G", "92 H", "8 ANN", "007 I"}},
    {"AStoredValueAboveThe32BitRangeIsNeverBeaten",
     {"99999999999 A", "99999999999 B", "99999999999 C", "99999999999 D", "99999999999 E", "99999999999 F",
      "99999999999 G", "99999999999 H", "99999999999 I", "99999999999 J"},
     "ANN",
     std::numeric_limits<std::int32_t>::max(),
     {}},
    {"AStoredValueBelowThe32BitRangeIsAlwaysBeaten",
     {"9 A", "8 B", "7 C", "6 D", "5 E", "4 F", "3 G", "2 H", "1 I", "-99999999999 J"},
     "ANN",
     std::numeric_limits<std::int32_t>::min(),
     {"9 A", "8 B", "7 C", "6 D", "5 E", "4 F", "3 G", "2 H", "1 I", "-2147483648 ANN"}},
    {"APlayerInTheLastRowMovesUpFromIt",
     {"9 A", "8 B", "7 C", "6 D", "5 E", "4 F", "3 G", "2 H", "1 I", "0 ANN"},
     "ANN",
     6,
     {"9 A", "8 B", "7 C", "6 D", "6 ANN", "5 E", "4 F", "3 G", "2 H", "1 I"}},
};

class EnterResultTest : public ::testing::TestWithParam<Case> {};

TEST_P(EnterResultTest, EntersWhereItBeatsThePlayersBest) {
  const Case& c = GetParam();
  const RankedTable table = Rows(c.before);
  const std::optional<RankedTable> entered = EnterResult(table, c.player, c.result);
  // No change is told by an empty optional, not by an equal table, so a case with an empty "after"
  // has no rows to compare.
  EXPECT_EQ(entered.has_value(), !c.after.empty());
  if (entered) {
    EXPECT_EQ(Written(*entered), c.after);
  }
}

// Each case becomes a test of its own under its name, so one failing case does not hide the
// others.
INSTANTIATE_TEST_SUITE_P(Cases, EnterResultTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableValueTest, ReadsTheLeadingNumberRoundedDown) {
  EXPECT_EQ(TableValue("0000000"), 0);
  EXPECT_EQ(TableValue("12.9"), 12);
  EXPECT_EQ(TableValue("-3"), -3);
  EXPECT_EQ(TableValue("--------"), 0);
  EXPECT_EQ(TableValue(""), 0);
  EXPECT_FALSE(std::signbit(TableValue("-0"))); // written as 0, never "-0"
  // The exponent belongs to the number and the x ends it: -0.0005 rounds down to -1, not towards
  // zero to 0.
  EXPECT_EQ(TableValue("-0.5e-3x"), -1);
}

TEST(TableCaptionTest, ShowsTheCaptionElseTheNumber) {
  EXPECT_EQ(TableCaption({7, "ANN", "007"}), "007");
  EXPECT_EQ(TableCaption({7, "ANN", std::nullopt}), "7");
  EXPECT_EQ(TableCaption({-3, "ANN", std::nullopt}), "-3");
  // A value beyond 32 bits is written with all its digits, without an exponent.
  EXPECT_EQ(TableCaption({99999999999, "ANN", std::nullopt}), "99999999999");
  // An empty caption is still a caption; only a missing one lets the number show.
  EXPECT_EQ(TableCaption({0, "ANN", ""}), "");
}

} // namespace
} // namespace falbrik
