/*
 * Pins how text is read as a number, how a number is written back, and how a Value of each kind
 * converts and compares. In the conversions nullopt means that the content has no such reading, as
 * "abc" has no number and "maybe" no truth. toInt cannot say so and gives 0 instead, so a caller
 * who must tell bad text from a real 0 needs asNumber.
 */
#include "storage/value.h"

#include <gtest/gtest.h>

#include <optional>

namespace falbrik {
namespace {

TEST(ParseNumber, SpellsOnlyPlainDecimals) {
  struct Case {
    const char* text;
    std::optional<double> number;
  };
  // clang-format off
  const Case cases[] = {
      {"0", 0.0},    {"38", 38.0},  {"-12", -12.0},    {"+7", 7.0},      {"12.5", 12.5},
      {".5", 0.5},   {"5.", 5.0},   {"0042", 42.0},    {"", std::nullopt}, {"-", std::nullopt},
      {".", std::nullopt}, {"abc", std::nullopt}, {"12a", std::nullopt}, {" 12", std::nullopt},
      {"1e5", std::nullopt}, {"1.2.3", std::nullopt}, {"--1", std::nullopt}, {"+-1", std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(NumberText, IsPlainDecimal) {
  EXPECT_EQ(NumberText(0), "0");
  // Negative zero equals zero but would print as "-0" if its sign were kept.
  EXPECT_EQ(NumberText(-0.0), "0");
  EXPECT_EQ(NumberText(16777215), "16777215");
  EXPECT_EQ(NumberText(-2147483648.0), "-2147483648");
  EXPECT_EQ(NumberText(12.5), "12.5");
}

TEST(Value, KindsConvertAsTheGameReadsThem) {
  EXPECT_TRUE(Value().isEmpty());
  EXPECT_EQ(Value().asNumber(), 0.0);
  EXPECT_EQ(Value().text(), "");
  EXPECT_EQ(Value(true).asNumber(), -1.0);
  EXPECT_EQ(Value("38").toInt(), 38);
  EXPECT_EQ(Value("abc").asNumber(), std::nullopt);
  EXPECT_EQ(Value("abc").toInt(), 0);
  // Too large a number stops at the end of the int range instead of overflowing.
  EXPECT_EQ(Value(1e12).toInt(), 2147483647);
  // Spelled as a subtraction because 2147483648 does not fit an int, so negating it would give a
  // wider type.
  EXPECT_EQ(Value(-1e12).toInt(), -2147483647 - 1);
  EXPECT_EQ(Value(7.9).toInt(), 7);
  EXPECT_EQ(Value(38).text(), "38");
}

TEST(Value, TruthOfEveryKind) {
  EXPECT_EQ(Value().asTruth(), false);
  EXPECT_EQ(Value(0).asTruth(), false);
  EXPECT_EQ(Value(3).asTruth(), true);
  EXPECT_EQ(Value("#TRUE#").asTruth(), true);
  EXPECT_EQ(Value("#false#").asTruth(), false);
  // Text that spells a number has that number's truth: -1 is not zero, so true.
  EXPECT_EQ(Value("-1").asTruth(), true);
  EXPECT_EQ(Value("maybe").asTruth(), std::nullopt);
}

TEST(Value, EqualityIsByKindAndContent) {
  EXPECT_EQ(Value(4), Value(4.0));
  EXPECT_NE(Value(4), Value("4"));
  EXPECT_NE(Value(), Value(0));
  EXPECT_NE(Value(false), Value(0));
}

} // namespace
} // namespace falbrik
