// The score keeper's request line: no control character reaches the tables
// through any field, whether C0, DEL or C1 in UTF-8, while every other
// character passes as it was sent.
#include <gtest/gtest.h>

#include <string>

#include "storage/keeper_request.h"

namespace falbrik {
namespace {

constexpr const char* kControl = "a control character in the request";

struct ControlCase {
  const char* name;
  std::string line;
  bool refused;
};

const ControlCase kControlCases[] = {
    {"an escape in the name", "enter\tA\x1b[2JN\t5\t1\n", true},
    {"NUL in the name", std::string("enter\tA\0N\t5\t1\n", 13), true},
    {"DEL in the name", "enter\tA\x7fN\t5\t1\n", true},
    {"U+0080, the first C1, in the name", "enter\tA\xc2\x80N\t5\t1\n", true},
    {"U+0081 in the name", "enter\tA\xc2\x81N\t5\t1\n", true},
    {"U+008D in the name", "enter\tA\xc2\x8dN\t5\t1\n", true},
    {"U+008F in the name", "enter\tA\xc2\x8fN\t5\t1\n", true},
    {"U+0090 in the name", "enter\tA\xc2\x90N\t5\t1\n", true},
    {"U+009B, the one-byte CSI, in the name", "enter\t\xc2\x9b\x32JANN\t5\t1\n", true},
    {"U+009D in the name", "enter\tA\xc2\x9dN\t5\t1\n", true},
    {"U+009F, the last C1, ending the name", "enter\tAN\xc2\x9f\t5\t1\n", true},
    {"C1 in the message", "motd\tfalbrikops\tnews\xc2\x85here\n", true},
    {"C1 in the score", "enter\tANN\t5\xc2\x80\t1\n", true},
    // Their neighbours, and the same bytes inside other characters, pass.
    {"U+007E", "enter\tA~N\t5\t1\n", false},
    {"U+00A0, just past C1", "enter\tA\xc2\xa0N\t5\t1\n", false},
    {"U+00BF", "enter\tA\xc2\xbfN\t5\t1\n", false},
    {"C3 80 (U+00C0), whose second byte is one of C1's", "enter\tJ\xc3\x80N\t5\t1\n", false},
    {"U+201C, an 80 after E2",
     "enter\t\xe2\x80\x9c"
     "ANN\xe2\x80\x9d\t5\t1\n",
     false},
    {"U+0100, C4 80", "enter\t\xc4\x80NN\t5\t1\n", false},
    {"a lone C2 ending the name", "enter\tANN\xc2\t5\t1\n", false},
    {"C2 ending one field, 80 starting the next",
     "motd\tANN\xc2\t\x80"
     "news\n",
     false},
    // Not UTF-8 at all: the tables' code page writes each such byte as "?".
    {"an overlong form of U+0085", "enter\tA\xe0\x82\x85N\t5\t1\n", false},
};

TEST(KeeperRequest, RefusesEveryControlCharacterAndPassesEveryOtherCharacter) {
  for (const ControlCase& c : kControlCases) {
    std::string why;
    const std::optional<KeeperRequest> request = ParseKeeperLine(c.line, why);
    EXPECT_EQ(!request.has_value(), c.refused) << c.name << ": " << why;
    if (c.refused) {
      EXPECT_EQ(why, kControl) << c.name;
    } else if (request) {
      // What passes is kept byte for byte.
      EXPECT_EQ(KeeperLine(*request), c.line) << c.name;
    }
  }
}

// The keeper also takes the fields as its arguments.
TEST(KeeperRequest, FieldsGivenAsArgumentsAreCheckedAlike) {
  const std::string_view withC1[] = {"enter", "A\xc2\x9dN", "5", "1"};
  std::string why;
  EXPECT_FALSE(ParseKeeperRequest(withC1, why));
  EXPECT_EQ(why, kControl);
  const std::string_view plain[] = {"enter", "J\xc3\x80N", "5", "1"};
  const std::optional<KeeperRequest> request = ParseKeeperRequest(plain, why);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->name, "J\xc3\x80N");
}

} // namespace
} // namespace falbrik
