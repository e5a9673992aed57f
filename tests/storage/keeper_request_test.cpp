// The score keeper's request line: no control character reaches the tables
// through any field, whether C0, DEL or C1 in UTF-8, while every other
// character passes as it was sent.
#include <gtest/gtest.h>

#include <string>

#include "storage/keeper_request.h"

namespace falbrik {
namespace {

// One reason serves for every control character, whatever its kind or field. The tests compare it
// as text, so it must match the parser's wording exactly.
constexpr const char* kControl = "a control character in the request";
// What follows a prove request's line; the request reader takes it as it
// comes, for the record's own reader.
const std::string kRecord = "Falbrik game record 1\npart 1\nt\n";

// Despite its name, the line member holds the whole input, including the record that follows a
// prove line.
struct ControlCase {
  const char* name;
  std::string line;
  bool refused;
};

// In UTF-8 the C1 characters are C2 followed by 80 to 9F, so neither byte decides alone: C2 A0 and
// C3 80 pass, and a C2 does not pair with an 80 across a tab. The table uses kRecord while it is
// being initialised, so it must stay below it. Some literals are split, or spell a digit as an
// escape, because a hex escape would otherwise take in the letters or digits after it.
const ControlCase kControlCases[] = {
    {"an escape in the name", "prove\tA\x1b[2JN\n" + kRecord, true},
    {"NUL in the name", std::string("prove\tA\0N\n", 10) + kRecord, true},
    {"DEL in the name", "prove\tA\x7fN\n" + kRecord, true},
    {"U+0080, the first C1, in the name", "prove\tA\xc2\x80N\n" + kRecord, true},
    {"U+0081 in the name", "prove\tA\xc2\x81N\n" + kRecord, true},
    {"U+008D in the name", "prove\tA\xc2\x8dN\n" + kRecord, true},
    {"U+008F in the name", "prove\tA\xc2\x8fN\n" + kRecord, true},
    {"U+0090 in the name", "prove\tA\xc2\x90N\n" + kRecord, true},
    {"U+009B, the one-byte CSI, in the name", "prove\t\xc2\x9b\x32JANN\n" + kRecord, true},
    {"U+009D in the name", "prove\tA\xc2\x9dN\n" + kRecord, true},
    {"U+009F, the last C1, ending the name", "prove\tAN\xc2\x9f\n" + kRecord, true},
    {"C1 in the message", "motd\tfalbrikops\tnews\xc2\x85here\n", true},
    {"C1 in a request of one field", "deal\xc2\x80\n", true},
    // Their neighbours, and the same bytes inside other characters, pass.
    {"U+007E", "prove\tA~N\n" + kRecord, false},
    {"U+00A0, just past C1", "prove\tA\xc2\xa0N\n" + kRecord, false},
    {"U+00BF", "prove\tA\xc2\xbfN\n" + kRecord, false},
    {"C3 80 (U+00C0), whose second byte is one of C1's", "prove\tJ\xc3\x80N\n" + kRecord, false},
    {"U+201C, an 80 after E2",
     "prove\t\xe2\x80\x9c"
     "ANN\xe2\x80\x9d\n" +
         kRecord,
     false},
    {"U+0100, C4 80", "prove\t\xc4\x80NN\n" + kRecord, false},
    {"a lone C2 ending the name", "prove\tANN\xc2\n" + kRecord, false},
    {"C2 ending one field, 80 starting the next",
     "motd\tANN\xc2\t\x80"
     "news\n",
     false},
    // Not UTF-8 at all: the tables' code page writes each such byte as "?".
    {"an overlong form of U+0085", "prove\tA\xe0\x82\x85N\n" + kRecord, false},
};

TEST(KeeperRequest, RefusesEveryControlCharacterAndPassesEveryOtherCharacter) {
  for (const ControlCase& c : kControlCases) {
    // Declared anew for each case, so a reason left by one case cannot satisfy the next.
    std::string why;
    const std::optional<KeeperRequest> request = ParseKeeperInput(c.line, why);
    EXPECT_EQ(!request.has_value(), c.refused) << c.name << ": " << why;
    // The second branch tests the request again, because a case that should pass but is refused
    // has nothing to dereference. The check above has already reported it.
    if (c.refused) {
      EXPECT_EQ(why, kControl) << c.name;
    } else if (request) {
      // What passes is kept byte for byte.
      EXPECT_EQ(KeeperInput(*request), c.line) << c.name;
    }
  }
}

// The keeper also takes the fields as its arguments.
TEST(KeeperRequest, FieldsGivenAsArgumentsAreCheckedAlike) {
  // The fields come already separated, so no tab or line end is involved, and the check has to
  // work on each field by itself.
  const std::string_view withC1[] = {"motd", "A\xc2\x9dN", "news"};
  std::string why;
  EXPECT_FALSE(ParseKeeperRequest(withC1, why));
  EXPECT_EQ(why, kControl);
  const std::string_view plain[] = {"motd", "J\xc3\x80N", "news"};
  // The reason still holds the text from the refusal above, so success is judged by the returned
  // value and not by an empty reason.
  const std::optional<KeeperRequest> request = ParseKeeperRequest(plain, why);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->name, "J\xc3\x80N");
}

// Every request's shape: what the keeper takes on standard input and what
// it refuses, with the reason the caller is told.
TEST(KeeperRequest, TakesOnlyTheThreeRequestsInTheirShape) {
  // A run of one letter is no game record, yet the case that uses it is accepted: at this stage
  // only the record's length counts, not its form.
  const std::string longest(kMaxGameRecordBytes, 't');
  const struct {
    const char* name;
    std::string input;
    // Also serves as the expected outcome, since the loop takes an empty text to mean that the
    // request is accepted. The line of more than 4096 bytes also has a message over 1024, and the
    // expected text shows that the line's length is judged first.
    std::string why; // empty: taken
  } cases[] = {
      {"deal", "deal\n", ""},
      {"deal at the end of the input", "deal", ""},
      {"deal with CR LF", "deal\r\n", ""},
      {"deal with a field more", "deal\tANN\n", "deal takes nothing more"},
      {"deal with a line after it", "deal\nmore\n", "more than one line"},
      {"prove with its record", "prove\tANN\n" + kRecord, ""},
      {"prove with the longest record", "prove\tANN\n" + longest, ""},
      {"prove with a record a byte too long", "prove\tANN\n" + longest + "t", "the record is longer than 1 MiB"},
      {"prove without a record", "prove\tANN\n", "prove came without its record"},
      {"prove without its line's end", "prove\tANN", "prove came without its record"},
      {"prove without a name", "prove\n" + kRecord, "prove takes NAME, and the record after the line"},
      {"prove with an empty name", "prove\t\n" + kRecord, "NAME must be 1 to 255 bytes long"},
      {"prove with a name of 256 bytes", "prove\t" + std::string(256, 'A') + "\n" + kRecord,
       "NAME must be 1 to 255 bytes long"},
      {"motd", "motd\tfalbrikops\tnews\n", ""},
      {"motd of 1025 bytes", "motd\tfalbrikops\t" + std::string(1025, 'x') + "\n",
       "the message is longer than 1024 bytes"},
      {"motd with a line after it", "motd\tfalbrikops\tnews\n" + kRecord, "more than one line"},
      {"enter, which no longer is one", "enter\tANN\t5\t1\n", "the request is none of deal, prove and motd"},
      {"nothing", "", "the request is none of deal, prove and motd"},
      {"a line over 4096 bytes", "motd\tANN\t" + std::string(4096, 'x') + "\n",
       "the request's line is longer than 4096 bytes"},
  };
  for (const auto& c : cases) {
    std::string why;
    const std::optional<KeeperRequest> request = ParseKeeperInput(c.input, why);
    EXPECT_EQ(request.has_value(), c.why.empty()) << c.name;
    // A refused request has nothing to write back, so the loop moves on once the reason is
    // checked.
    if (!request) {
      EXPECT_EQ(why, c.why) << c.name;
      continue;
    }
    // The game writes what the keeper reads back the same.
    std::string again;
    // Compares requests rather than bytes, because several inputs mean the same: "deal", "deal\n"
    // and "deal\r\n" are all taken. If the second reading were refused, it would give an empty
    // optional, which is unequal to the request.
    EXPECT_EQ(ParseKeeperInput(KeeperInput(*request), again), request) << c.name;
  }
}

// The prove request has its proper number of fields here and is still refused, because its record
// can come only on standard input. Deal needs no record and works in both ways.
TEST(KeeperRequest, ARecordNeverComesAsAnArgument) {
  const std::string_view prove[] = {"prove", "ANN"};
  std::string why;
  EXPECT_FALSE(ParseKeeperRequest(prove, why));
  EXPECT_EQ(why, "prove takes its record on standard input, after the request's line");
  const std::string_view deal[] = {"deal"};
  const std::optional<KeeperRequest> dealt = ParseKeeperRequest(deal, why);
  ASSERT_TRUE(dealt);
  EXPECT_EQ(dealt->kind, KeeperRequest::Kind::Deal);
}

TEST(KeeperAnswer, ReadsWhatEachRequestAnswers) {
  const struct {
    const char* answer;
    bool ok;
    // The flags are score, then lines, so {false, true} is the answer "ok lines".
    EnteredTables entered;
    // No seed and seed 0 are different answers, which is why this is an optional.
    std::optional<std::uint64_t> seed;
    const char* why;
  } cases[] = {
      {"ok\n", true, {}, std::nullopt, ""},
      {"ok score lines\n", true, {true, true}, std::nullopt, ""},
      {"ok lines\n", true, {false, true}, std::nullopt, ""},
      {"ok seed 18446744073709551615\n", true, {}, 18446744073709551615u, ""},
      {"ok seed 0\n", true, {}, 0, ""},
      {"ok seed 18446744073709551616\n", false, {}, std::nullopt, "the score keeper's seed was not understood"},
      {"ok seed 12x\n", false, {}, std::nullopt, "the score keeper's seed was not understood"},
      {"ok seed \n", false, {}, std::nullopt, "the score keeper's seed was not understood"},
      {"error: a seed of this game was not dealt to this account\n",
       false,
       {},
       std::nullopt,
       "a seed of this game was not dealt to this account"},
      {"", false, {}, std::nullopt, "the score keeper gave no answer"},
      {"okay\n", false, {}, std::nullopt, "the score keeper's answer was not understood"},
  };
  for (const auto& c : cases) {
    // A fresh answer for each case. The fields are compared after a refusal too, so a seed that is
    // out of range or followed by a stray letter must leave no value behind.
    KeeperAnswer read;
    std::string why;
    EXPECT_EQ(ParseKeeperAnswer(c.answer, read, why), c.ok) << c.answer;
    EXPECT_EQ(read.entered.score, c.entered.score) << c.answer;
    EXPECT_EQ(read.entered.lines, c.entered.lines) << c.answer;
    EXPECT_EQ(read.seed, c.seed) << c.answer;
    // On success the reason is not looked at, so the empty texts in those rows are only fillers.
    // An "error: " answer must hand on its text without that prefix and without the LF.
    if (!c.ok) {
      EXPECT_EQ(why, c.why) << c.answer;
    }
  }
}

} // namespace
} // namespace falbrik
