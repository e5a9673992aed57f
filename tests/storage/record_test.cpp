// The delimited text records: what the writer puts in a field, how the
// reader takes fields back and converts them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/record_reader.h"
#include "storage/record_writer.h"
#include "test_files.h"

namespace falbrik {
namespace {

using testing::CrlfLines;

// Every field of the bytes read as general values, tagged with their kind:
// "N:12.5", "B:true", "T:abc", "E".
std::vector<std::string> ValuesOf(std::string bytes) {
  RecordReader reader(std::move(bytes));
  std::vector<std::string> shown;
  Value value;
  // The read that finds no field left returns false and ends the loop, so an empty file shows no
  // fields at all.
  while (reader.ReadValue(value)) {
    switch (value.kind()) {
    case Value::Kind::Empty: shown.push_back("E"); break;
    case Value::Kind::Number: shown.push_back("N:" + value.text()); break;
    case Value::Kind::Boolean: shown.push_back(value.asTruth().value() ? "B:true" : "B:false"); break;
    case Value::Kind::Text: shown.push_back("T:" + value.text()); break;
    }
  }
  return shown;
}

using Shown = std::vector<std::string>;

TEST(RecordWriter, WritesEachKindOfValueAsItsField) {
  struct Case {
    Value value;
    std::string field;
  };
  // Minus zero loses its sign and 1e20 is written out without an exponent. Text leaves UTF-8 for a
  // one-byte code page: the accented e becomes E9, the euro sign 80, and a character that has no
  // place there a question mark. An empty text is a pair of quotes, while an empty value is
  // nothing between the field ends.
  const std::vector<Case> cases = {
      {Value(0), "0"},
      {Value(-5), "-5"},
      {Value(2147483647), "2147483647"},
      {Value(16777215.0), "16777215"},
      {Value(-0.0), "0"},
      {Value(12.5), "12.5"},
      {Value(-0.25), "-0.25"},
      {Value(1e20), "100000000000000000000"},
      {Value(true), "#TRUE#"},
      {Value(false), "#FALSE#"},
      {Value("BOB"), "\"BOB\""},
      {Value("a,b\r\nc"), "\"a,b\r\nc\""},
      {Value(""), "\"\""},
      {Value(), ""},
      {Value("caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD"), "\"caf\xE9 \x80 ?\""},
  };
  for (const Case& c : cases) {
    RecordWriter line;
    line.WriteValue(c.value);
    EXPECT_EQ(line.bytes(), c.field + "\r\n") << c.value.text();
    // The end is chosen per field and changes nothing before it; a line end is the default.
    RecordWriter comma;
    comma.WriteValue(c.value, FieldEnd::Comma);
    EXPECT_EQ(comma.bytes(), c.field + ",") << c.value.text();
  }
}

TEST(RecordWriter, QuoteInsideTextBecomesApostropheSoNoFieldCanBeForged) {
  // A name built to close its field and plant a score of its own.
  const std::string hostile = "EVE\"\r\n99999999\r\n\"EVE";
  RecordWriter out;
  out.WriteText(hostile);
  out.WriteNumber(5);
  // The line breaks stay, as they are harmless between quotes. Had the inner quotes stayed too,
  // the first field would close after EVE and 99999999 would read as a number of its own, ahead of
  // the real 5.
  EXPECT_EQ(out.bytes(), "\"EVE'\r\n99999999\r\n'EVE\"\r\n5\r\n");
  EXPECT_EQ(ValuesOf(out.bytes()), (Shown{"T:EVE'\r\n99999999\r\n'EVE", "N:5"}));
}

// What a text reads back as is what RecordText says, so a name can be
// compared with the names read from a file.
TEST(RecordText, IsTheTextAsTheFileGivesItBack) {
  for (const std::string text : {"ANN", "O\"NEIL", "ZO\u00cb \u20ac", "\u041f\u0415\u0422\u042f", "A\u4e00B"}) {
    RecordWriter out;
    out.WriteText(text);
    EXPECT_EQ(ValuesOf(out.bytes()), Shown{"T:" + RecordText(text)}) << text;
  }
  EXPECT_EQ(RecordText("O\"NEIL"), "O'NEIL");
  EXPECT_EQ(RecordText("ZO\u00cb \u20ac"), "ZO\u00cb \u20ac"); // in the code page
  // Each letter outside the code page becomes one question mark, so two different names of four
  // such letters compare as equal.
  EXPECT_EQ(RecordText("\u041f\u0415\u0422\u042f"), "????");
}

TEST(RecordReader, TakesFieldsAsTheConventionSays) {
  struct Case {
    const char* name;
    std::string bytes;
    Shown fields;
  };
  // A field ends at a comma or at a line end, and nothing follows the last end: ",,\r\n\r\n" has
  // two commas and two line ends, hence four empty fields and no fifth. Quotes settle the kind, so
  // "12" in quotes stays a text. Without quotes a leading space is enough to make " 5" a text.
  const std::vector<Case> cases = {
      {"one per line", "1\r\n2\r\n", {"N:1", "N:2"}},
      {"commas and line ends alike", "#TRUE#,#FALSE#\r\n3", {"B:true", "B:false", "N:3"}},
      {"truth in any case", "#true#,#False#", {"B:true", "B:false"}},
      {"quoted across commas and lines", "\"x,y\r\nz\"\r\n5\r\n", {"T:x,y\r\nz", "N:5"}},
      {"after the closing quote up to the end is skipped", "\"q\" junk,7\r\n", {"T:q", "N:7"}},
      {"empty fields", ",,\r\n\r\n", {"E", "E", "E", "E"}},
      {"quoted empty is an empty text", "\"\"\r\n", {"T:"}},
      {"quoted truth and number stay texts", "\"#TRUE#\",\"12\"", {"T:#TRUE#", "T:12"}},
      {"lone LF and lone CR end lines", "1\n2\r3\n", {"N:1", "N:2", "N:3"}},
      {"numbers and what is not one", "12.5\r\n-3\r\nabc\r\n 5\r\n", {"N:12.5", "N:-3", "T:abc", "T: 5"}},
      {"last field without line end", "1\r\n2", {"N:1", "N:2"}},
      {"unclosed quote takes the rest", "\"open, rest\r\n", {"T:open, rest\r\n"}},
      {"code page bytes become UTF-8", "\"caf\xE9\x80\"", {"T:caf\xC3\xA9\xE2\x82\xAC"}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ValuesOf(c.bytes), c.fields) << c.name;
}

TEST(RecordReader, ConvertsIntoIntegersOrFails) {
  struct Case {
    std::string field;
    std::optional<std::int16_t> as16; // nothing = the read fails
    std::optional<std::int32_t> as32;
  };
  // Only a number outside the destination's range fails. A text that is no number, an empty field
  // and a truth value all succeed and give 0, and a quoted number is converted like a bare one.
  // 32768 tells the two widths apart: it fails for 16 bits and fits in 32.
  const std::vector<Case> cases = {
      {"12", 12, 12},
      {"12.5", 12, 12}, // a tie rounds to the even number
      {"13.5", 14, 14},
      {"-7", -7, -7},
      {"abc", 0, 0},
      {"", 0, 0},
      {"#TRUE#", 0, 0},
      {"\"38\"", 38, 38},
      {"32767", 32767, 32767},
      {"-32768", -32768, -32768},
      {"32768", std::nullopt, 32768},
      {"2147483647", std::nullopt, 2147483647},
      {"2147483648", std::nullopt, std::nullopt},
      {std::string(400, '9'), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    RecordReader reader(c.field + "\r\n77\r\n");
    // A value that no case yields, so a failed read can be seen to leave its destination alone.
    std::int16_t small = 111;
    EXPECT_EQ(reader.ReadInt16(small), c.as16.has_value()) << c.field;
    EXPECT_EQ(small, c.as16.value_or(111)) << c.field;
    std::int32_t next = 0; // a failed field is still passed over
    ASSERT_TRUE(reader.ReadInt32(next));
    EXPECT_EQ(next, 77);

    // A new reader, because the first one has already moved past the field.
    RecordReader again(c.field + "\r\n");
    std::int32_t large = 111;
    EXPECT_EQ(again.ReadInt32(large), c.as32.has_value()) << c.field;
    EXPECT_EQ(large, c.as32.value_or(111)) << c.field;
  }
}

TEST(RecordReader, EveryReadFailsAtTheEndAndKeepsItsDestination) {
  RecordReader reader(CrlfLines({"\"last\""}));
  std::string text;
  ASSERT_TRUE(reader.ReadText(text));
  EXPECT_EQ(text, "last");
  // The last field's line end is consumed with the field, so the end is reached at once and not
  // one read later.
  EXPECT_TRUE(reader.atEnd());
  std::int16_t small = 5;
  std::int32_t large = 6;
  Value value = "kept";
  EXPECT_FALSE(reader.ReadText(text));
  EXPECT_FALSE(reader.ReadInt16(small));
  EXPECT_FALSE(reader.ReadInt32(large));
  EXPECT_FALSE(reader.ReadValue(value));
  EXPECT_EQ(text, "last");
  EXPECT_EQ(small, 5);
  EXPECT_EQ(large, 6);
  EXPECT_EQ(value, Value("kept"));
}

TEST(RecordReader, ReadsBackWhatTheWriterWrote) {
  // Value() and Value("") stand side by side with other kinds because they must stay distinct on
  // the way back: one is written as nothing, the other as two quotes.
  const std::vector<Value> values = {Value(),           Value(0),      Value(-123456),      Value(2.75),
                                     Value(true),       Value(false),  Value("plain"),      Value(""),
                                     Value("a,b\r\nc"), Value("\r\n"), Value("caf\xC3\xA9")};
  RecordWriter out;
  // Line ends and commas alternate, line end first. The index of the last value, 10, is even, so
  // the bytes finish with a line end.
  for (std::size_t k = 0; k < values.size(); ++k)
    out.WriteValue(values[k], k % 2 == 0 ? FieldEnd::Line : FieldEnd::Comma);
  RecordReader in(out.bytes());
  for (const Value& expected : values) {
    // Starts as a text that is not among the values, so a read that changed nothing would show.
    Value read = "unread";
    ASSERT_TRUE(in.ReadValue(read));
    EXPECT_EQ(read, expected) << expected.text();
  }
  EXPECT_TRUE(in.atEnd());
}

TEST(RecordFile, SavesAndOpensThroughTheFileWrappers) {
  testing::TempFolder folder;
  const std::string path = folder.File("record.txt");
  // A missing file gives no reader at all, which keeps it apart from an empty file.
  EXPECT_FALSE(RecordReader::OpenFile(path).has_value());
  RecordWriter out;
  out.WriteText("one");
  out.WriteNumber(2);
  ASSERT_TRUE(out.SaveTo(path));
  EXPECT_EQ(testing::ReadFile(path), CrlfLines({"\"one\"", "2"}));
  auto in = RecordReader::OpenFile(path);
  ASSERT_TRUE(in.has_value());
  std::string text;
  std::int32_t number = 0;
  // && runs from left to right, so the text is read before the number, in the order they were
  // written.
  EXPECT_TRUE(in->ReadText(text) && in->ReadInt32(number));
  EXPECT_EQ(text, "one");
  EXPECT_EQ(number, 2);
}

} // namespace
} // namespace falbrik
