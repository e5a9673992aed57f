// How one result enters one top-ten table.
#include "storage/table_entry.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <vector>

namespace falbrik {
namespace {

// A table written as rows "number name", top first; rows not given hold the
// design captions.
struct Table {
  TableColumn numbers;
  TableColumn names;
};

Table Rows(const std::vector<std::string>& rows) {
  Table table;
  table.numbers.fill("0000000");
  table.names.fill("--------");
  for (std::size_t row = 0; row < rows.size(); ++row) {
    std::istringstream fields(rows[row]);
    fields >> table.numbers[row] >> table.names[row];
  }
  return table;
}

std::vector<std::string> Written(const Table& table) {
  std::vector<std::string> rows;
  for (int row = 0; row < kTableEntries; ++row) rows.push_back(table.numbers[row] + " " + table.names[row]);
  return rows;
}

struct Case {
  const char* name;
  std::vector<std::string> before;
  const char* player;
  std::int32_t result;
  std::vector<std::string> after; // empty: the table is left as it was
};

const std::vector<std::string> kAnnTable = {"900 ZED", "600 BOB", "500 ANN", "450 CY",  "400 DI",
                                            "350 EVE", "300 FAY", "250 GUS", "200 HAL", "150 IDA"};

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
  Table table = Rows(c.before);
  const std::vector<std::string> before = Written(table);
  const bool entered = EnterResult(table.numbers, table.names, c.player, c.result);
  EXPECT_EQ(entered, !c.after.empty());
  EXPECT_EQ(Written(table), c.after.empty() ? before : c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnterResultTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableValueTest, ReadsTheLeadingNumberRoundedDown) {
  EXPECT_EQ(TableValue("0000000"), 0);
  EXPECT_EQ(TableValue("12.9"), 12);
  EXPECT_EQ(TableValue("-3"), -3);
  EXPECT_EQ(TableValue("--------"), 0);
  EXPECT_EQ(TableValue(""), 0);
}

} // namespace
} // namespace falbrik
