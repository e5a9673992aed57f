// The game record's file: what is written reads back equal, the form is
// read strictly and every refusal names its line, and events added one by
// one join into runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "storage/game_record.h"
#include "text/base64.h"

namespace falbrik {
namespace {

constexpr std::string_view kHeader = "Falbrik game record 1\n";

std::string Record(std::string_view body) { return std::string(kHeader) + std::string(body); }

// Gives the reason when the reader's variant holds a string, and the marker "(read)" otherwise.
// One string comparison therefore covers both outcomes, and a record that is taken by mistake
// shows up as "(read)" against the reason expected.
std::string Refusal(std::string_view bytes) {
  const auto read = ReadGameRecord(bytes);
  // A null pointer here means that the other alternative is held. The pointer reaches into the
  // local result, so the text is copied out on return.
  const std::string* why = std::get_if<std::string>(&read);
  return why ? *why : "(read)";
}

// Cuts the bytes at each LF and leaves the LF out. The views point into the caller's bytes, which
// must outlive them, so a temporary string must not be passed. Text after the last LF is dropped:
// "a\nb" gives only "a".
std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  // The condition sets the end before the body or the step uses it. The step then removes the line
  // together with its LF, and the loop stops once no LF is left, at once for empty input.
  for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(end + 1))
    lines.push_back(bytes.substr(0, end));
  return lines;
}

// The arguments come in another order than the members: runs and saved stand before the position
// here, while the braces below fill seed, position, runs, saved. No position and an empty position
// are different values, so the default is nullopt and not an empty string.
RecordPart Part(std::uint64_t seed, std::vector<EventRun> runs, bool saved = false,
                std::optional<std::string> position = std::nullopt) {
  return {seed, std::move(position), std::move(runs), saved};
}

// Every byte, so that base64 carries what no line could.
std::string EveryByte() {
  std::string bytes;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// Compares with literal text, which the round trip below cannot replace: a writer and a reader
// that shared a mistake would still agree with each other.
TEST(GameRecordForm, WritesEachLineAsTheFormSays) {
  const GameRecord record{"ANN",
                          1000,
                          {Part(7, {{GameEvent::Tick, 12}, {GameEvent::Rotate, 1}, {GameEvent::Drop, 2}}, true),
                           Part(18446744073709551615u, {{GameEvent::End, 1}}, false, std::string("fo"))}};
  // A run of one is written as its bare letter, so 12 ticks, a rotate and 2 drops become "12tr2d".
  // The two bytes "fo" fill 16 bits, which base64 writes as three characters and one "=", giving
  // "Zm8=". The position stands between its part line and the events, and "saved" closes only the
  // part that has the flag.
  EXPECT_EQ(GameRecordBytes(record), Record("player ANN\naccount 1000\npart 7\n12tr2d\nsaved\n"
                                            "part 18446744073709551615\nposition Zm8=\nn\n"));
  // Each event's letter.
  const GameRecord letters{{},
                           {},
                           {Part(0, {{GameEvent::Tick, 1},
                                     {GameEvent::MultiplierSecond, 1},
                                     {GameEvent::Rotate, 1},
                                     {GameEvent::Left, 1},
                                     {GameEvent::Right, 1},
                                     {GameEvent::Drop, 1},
                                     {GameEvent::OtherKey, 1},
                                     {GameEvent::End, 1},
                                     {GameEvent::MultiplierRestart, 1}})}};
  // With the name and the account left empty, neither line is written, and the part follows the
  // header directly. The letters stand in the order of the runs above.
  EXPECT_EQ(GameRecordBytes(letters), Record("part 0\ntmrlgdkns\n"));
}

// Writes each record, reads the bytes and compares the result with the record it came from, at the
// edges of what the form can hold.
TEST(GameRecordForm, WhatIsWrittenReadsBackEqual) {
  // The limit counts bytes, not characters: 1 for Z, 2 for the accented letter and 252 for the
  // rest make 255. The D's cannot stand in the first literal, because a hex escape takes every hex
  // digit after it and would swallow a D.
  const std::string longName = "Z\xc3\x89" + std::string(252, 'D'); // 255 bytes
  // The position with a NUL in it is built with an explicit length, since a plain literal would
  // end at the NUL. Parts after the first carry a position and follow a saved part, as the reader
  // demands.
  const struct {
    const char* name;
    GameRecord record;
  } cases[] = {
      {"one part", {{}, {}, {Part(42, {{GameEvent::Tick, 3}, {GameEvent::Left, 1}, {GameEvent::Tick, 999999}})}}},
      {"three parts continued from any bytes",
       {"ANN",
        7,
        {Part(1, {{GameEvent::Drop, 1}}, true), Part(2, {{GameEvent::Tick, 2}}, true, std::string("\0\r\n\r", 4)),
         Part(3, {{GameEvent::End, 1}}, false, EveryByte())}}},
      {"runs of one event past the longest run, left as they were added",
       {{},
        {},
        {Part(0, {{GameEvent::Tick, 999999}, {GameEvent::Tick, 999999}, {GameEvent::Tick, 2}, {GameEvent::Tick, 1}})}}},
      {"an empty part, saved at once", {{}, {}, {Part(5, {}, true), Part(6, {}, false, std::string("x"))}}},
      {"the last part saved", {{}, {}, {Part(5, {{GameEvent::Rotate, 4}}, true)}}},
      {"player alone", {"ZED", {}, {Part(0, {})}}},
      {"account alone, the largest", {{}, 4294967295u, {Part(0, {})}}},
      {"account 0 and the longest name", {longName, 0, {Part(0, {})}}},
      {"the largest seed", {{}, {}, {Part(18446744073709551615u, {})}}},
      {"the largest position", {{}, {}, {Part(0, {}, true), Part(1, {}, false, std::string(65536, '\xff'))}}},
      {"an empty position", {{}, {}, {Part(0, {}, true), Part(1, {}, false, std::string())}}},
  };
  for (const auto& c : cases) {
    const std::string bytes = GameRecordBytes(c.record);
    const auto read = ReadGameRecord(bytes);
    const GameRecord* back = std::get_if<GameRecord>(&read);
    // The reason is fetched only when the assertion fails, and then the variant holds it. Fetched
    // after a successful read, std::get would throw.
    ASSERT_TRUE(back) << c.name << ": " << std::get<std::string>(read);
    // The comparison includes how the events are split into runs. The ticks given as 999999,
    // 999999, 2 and 1 must come back as four runs, so the reader may not join neighbours.
    EXPECT_TRUE(*back == c.record) << c.name;
  }
  // As many parts as a record holds.
  GameRecord parts{{}, {}, {Part(0, {{GameEvent::Tick, 1}}, true)}};
  while (parts.parts.size() < kMaxGameRecordParts) parts.parts.push_back(Part(9, {}, true, std::string("p")));
  // The first part has no position and the others have one, and all are saved, because a part may
  // follow only a saved one. This is the accepting side of the limit; the test of the limits tries
  // one part more.
  const auto read = ReadGameRecord(GameRecordBytes(parts));
  EXPECT_TRUE(std::holds_alternative<GameRecord>(read) && std::get<GameRecord>(read) == parts);
}

// Lines are filled to 76 bytes; a count stays with its letter.
TEST(GameRecordForm, EventLinesWrapBetweenRuns) {
  // 74 runs of one event each, with neighbours that differ, are written as 74 bare letters. That
  // leaves exactly 2 of a line's 76 bytes for each case's tail to compete for.
  std::vector<EventRun> alternating;
  for (int k = 0; k < 74; ++k) alternating.push_back({k % 2 ? GameEvent::Left : GameEvent::Right, 1});
  // Builds the text those runs must produce, with the same parity: even places are Right, written
  // "g", and odd ones Left, written "l". Both loops must change together.
  const std::string letters74 = [] {
    std::string s;
    for (int k = 0; k < 74; ++k) s += k % 2 ? 'l' : 'g';
    return s;
  }();
  // "2t" brings the line to 74 + 2 = 76 bytes and stays. "12t" would make 77, so count and letter
  // move together to the next line. With "td" the line is full, and "999999t" has to begin
  // another.
  const struct {
    const char* name;
    std::vector<EventRun> tail;
    std::vector<std::string> lines;
  } cases[] = {
      {"a count that fills the line to 76", {{GameEvent::Tick, 2}}, {letters74 + "2t"}},
      {"one past 76 takes the count along", {{GameEvent::Tick, 12}}, {letters74, "12t"}},
      {"a letter that fills it, and the next begins a line",
       {{GameEvent::Tick, 1}, {GameEvent::Drop, 1}, {GameEvent::Tick, 999999}},
       {letters74 + "td", "999999t"}},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so that one tail does not pile up on another.
    std::vector<EventRun> runs = alternating;
    runs.insert(runs.end(), c.tail.begin(), c.tail.end());
    const GameRecord record{{}, {}, {Part(0, runs)}};
    const std::string bytes = GameRecordBytes(record);
    const std::vector<std::string_view> lines = Lines(bytes);
    // The 2 stands for the header and the part line, which come before the event lines. This must
    // be an assertion that stops the test, because the next line indexes as far as the expected
    // count.
    ASSERT_EQ(lines.size(), 2 + c.lines.size()) << c.name;
    for (std::size_t k = 0; k < c.lines.size(); ++k) EXPECT_EQ(lines[2 + k], c.lines[k]) << c.name;
    // Wrapping must not show in the data: the reader has to put the runs of several lines back
    // into one list equal to the one written.
    const auto read = ReadGameRecord(bytes);
    EXPECT_TRUE(std::holds_alternative<GameRecord>(read) && std::get<GameRecord>(read) == record) << c.name;
  }
}

// The whole reason is compared, so both the wording and the line number are fixed here. Each input
// is also a case of order: where several rules are broken, the expected text shows which check
// comes first.
TEST(GameRecordForm, RefusesAnythingButTheFormNamingTheLine) {
  // One more than 18446744073709551615, the largest 64-bit value, so a reader that let the number
  // wrap would take it as seed 0.
  const std::string seedDigits = "part 18446744073709551616\n";
  const struct {
    const char* name;
    std::string bytes;
    // Lines and bytes count from 1: in "2t m" the space is byte 3. A CR is reported before a wrong
    // header or name. A missing position is reported at the part line that needs it, not at the
    // line found in its place. "Zm9=" fails because "9" sets bits beyond the last whole byte,
    // where "8" in "Zm8=" leaves them zero.
    std::string why;
    // clang-format off
  } cases[] = {
      {"nothing", "", "line 1: the record does not start with \"Falbrik game record 1\""},
      {"another version", "Falbrik game record 2\npart 0\n", "line 1: the record does not start with \"Falbrik game record 1\""},
      {"a header with a space after it", "Falbrik game record 1 \npart 0\n", "line 1: the record does not start with \"Falbrik game record 1\""},
      {"CR LF line ends", "Falbrik game record 1\r\npart 0\r\n", "line 1: a CR; lines end with an LF alone"},
      {"a CR in a name", Record("player A\rN\npart 0\n"), "line 2: a CR; lines end with an LF alone"},
      {"a CR at the end of an events line", Record("part 0\ntt\r\n"), "line 3: a CR; lines end with an LF alone"},
      {"no LF at the end", Record("part 0\nt"), "line 3: the last line has no LF at its end"},
      {"no part", Record("player ANN\n"), "line 2: the record ends before its first part"},
      {"the header alone", Record(""), "line 1: the record ends before its first part"},
      {"an unknown line", Record("part 0\nend\n"), "line 3: a line of no kind the record holds"},
      {"a keyword in capitals", Record("PART 0\n"), "line 2: a line of no kind the record holds"},
      {"an empty line", Record("part 0\n\nt\n"), "line 3: an empty line"},
      {"a seed with a leading zero", Record("part 07\n"), "line 2: the seed must be a whole number from 0 to 18446744073709551615, with no leading zero"},
      {"a seed past the largest", Record(seedDigits), "line 2: the seed must be a whole number from 0 to 18446744073709551615, with no leading zero"},
      {"a negative seed", Record("part -1\n"), "line 2: the seed must be a whole number from 0 to 18446744073709551615, with no leading zero"},
      {"a seed with a plus", Record("part +1\n"), "line 2: the seed must be a whole number from 0 to 18446744073709551615, with no leading zero"},
      {"a space after the seed", Record("part 1 \n"), "line 2: the seed must be a whole number from 0 to 18446744073709551615, with no leading zero"},
      {"no seed", Record("part\n"), "line 2: the seed must be a whole number from 0 to 18446744073709551615, with no leading zero"},
      {"an empty seed", Record("part \n"), "line 2: the seed must be a whole number from 0 to 18446744073709551615, with no leading zero"},
      {"an account with a leading zero", Record("account 00\npart 0\n"), "line 2: the account must be a whole number from 0 to 4294967295, with no leading zero"},
      {"an account past the largest", Record("account 4294967296\npart 0\n"), "line 2: the account must be a whole number from 0 to 4294967295, with no leading zero"},
      {"two accounts", Record("account 1\naccount 1\npart 0\n"), "line 3: a second account line"},
      {"two players", Record("player ANN\nplayer ANN\npart 0\n"), "line 3: a second player line"},
      {"the player after the account", Record("account 1\nplayer ANN\npart 0\n"), "line 3: the player line must stand before the account line"},
      {"the player after a part", Record("part 0\nplayer ANN\n"), "line 3: the player line must stand before the first part"},
      {"the account after a part", Record("part 0\nt\naccount 1\n"), "line 4: the account line must stand before the first part"},
      {"an empty name", Record("player \npart 0\n"), "line 2: the player's name must be 1 to 255 bytes with no control character"},
      {"a name 256 bytes long", Record("player " + std::string(256, 'Z') + "\npart 0\n"), "line 2: the player's name must be 1 to 255 bytes with no control character"},
      {"a tab in a name", Record("player A\tN\npart 0\n"), "line 2: the player's name must be 1 to 255 bytes with no control character"},
      {"DEL in a name", Record("player A\x7fN\npart 0\n"), "line 2: the player's name must be 1 to 255 bytes with no control character"},
      {"U+0085 in a name", Record("player A\xc2\x85N\npart 0\n"), "line 2: the player's name must be 1 to 255 bytes with no control character"},
      {"NUL in a name", Record(std::string("player A\0N\npart 0\n", 17)), "line 2: the player's name must be 1 to 255 bytes with no control character"},
      {"a count of one", Record("part 0\n1t\n"), "line 3: a count must be 2 to 999999, with no leading zero"},
      {"a count of zero", Record("part 0\nt0t\n"), "line 3: a count must be 2 to 999999, with no leading zero"},
      {"a count with a leading zero", Record("part 0\n02t\n"), "line 3: a count must be 2 to 999999, with no leading zero"},
      {"a count past the longest run", Record("part 0\n1000000t\n"), "line 3: a count must be 2 to 999999, with no leading zero"},
      {"a count of twenty-one digits", Record("part 0\n" + std::string(21, '9') + "t\n"), "line 3: a count must be 2 to 999999, with no leading zero"},
      {"a count ending the line", Record("part 0\nt12\n"), "line 3: a count with no event after it"},
      {"a letter that is no event", Record("part 0\ntTt\n"), "line 3: byte 2 is neither an event nor a count"},
      {"a space between events", Record("part 0\n2t m\n"), "line 3: byte 3 is neither an event nor a count"},
      {"an events line of 77 bytes", Record("part 0\n" + std::string(77, 't') + "\n"), "line 3: an events line longer than 76 bytes"},
      {"events before the first part", Record("t\npart 0\n"), "line 2: events before the first part"},
      {"a position on the first part", Record("part 0\nposition Zm8=\n"), "line 3: the first part starts a new game, and has no position"},
      {"a later part without its position", Record("part 0\nsaved\npart 1\nt\n"), "line 4: part 2 continues a saved game, but no position line follows its part line"},
      {"a later part ending the record at its part line", Record("part 0\nsaved\npart 1\n"), "line 4: part 2 continues a saved game, but no position line follows its part line"},
      {"a position after the events", Record("part 0\nsaved\npart 1\nt\nposition Zm8=\n"), "line 4: part 2 continues a saved game, but no position line follows its part line"},
      {"a second position", Record("part 0\nsaved\npart 1\nposition Zm8=\nposition Zm8=\n"), "line 6: a position stands only right after a continued part's part line"},
      {"a position before any part", Record("position Zm8=\npart 0\n"), "line 2: a position stands only right after a continued part's part line"},
      {"a position that is no base64", Record("part 0\nsaved\npart 1\nposition Zm8\n"), "line 5: the position is not base64"},
      {"a position with stray bits", Record("part 0\nsaved\npart 1\nposition Zm9=\n"), "line 5: the position is not base64"},
      {"no position after its word", Record("part 0\nsaved\npart 1\nposition\n"), "line 5: the position is not base64"},
      {"a part after one not saved", Record("part 0\nt\npart 1\nposition Zm8=\n"), "line 4: a part follows one that did not end with \"saved\""},
      {"events after saved", Record("part 0\nt\nsaved\nt\n"), "line 5: only a part line may follow \"saved\", which ends a part"},
      {"saved twice", Record("part 0\nsaved\nsaved\n"), "line 4: only a part line may follow \"saved\", which ends a part"},
      {"a position after saved", Record("part 0\nsaved\nposition Zm8=\n"), "line 4: a position stands only right after a continued part's part line"},
      {"saved before the first part", Record("saved\npart 0\n"), "line 2: \"saved\" before the first part"},
      {"a word after saved", Record("part 0\nsaved now\n"), "line 3: a line of no kind the record holds"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.bytes), c.why) << c.name;
}

// Steps over one limit at a time and, for the parts, the events and the total size, first shows
// that the limit itself is still accepted.
TEST(GameRecordForm, RefusesPastEachLimit) {
  // 33 parts.
  std::string parts = Record("part 0\nsaved\n");
  for (int k = 1; k < 32; ++k) parts += "part 1\nposition eA==\nsaved\n";
  EXPECT_EQ(Refusal(parts), "(read)");
  EXPECT_EQ(Refusal(parts + "part 1\nposition eA==\n"), "line 97: more than 32 parts");

  // Eight million events, and one more.
  std::string events = Record("part 0\n");
  // 8 * 999999 is 7999992, and the "8m" after it brings the total to exactly 8000000. It all fits
  // on one events line of 58 bytes, so the line limit does not interfere.
  for (int k = 0; k < 8; ++k) events += "999999t";
  events += "8m\n";
  const auto read = ReadGameRecord(events);
  // Stops the test on a refusal, since std::get on the next line would throw.
  ASSERT_TRUE(std::holds_alternative<GameRecord>(read));
  EXPECT_EQ(std::get<GameRecord>(read).EventCount(), kMaxGameRecordEvents);
  EXPECT_EQ(Refusal(events + "d\n"), "line 4: more than 8000000 events");
  // A long run that crosses the limit must be refused like a single event, so the count has to be
  // added before it is judged.
  EXPECT_EQ(Refusal(events + "999999d\n"), "line 4: more than 8000000 events");

  // A position of 64 KiB and one byte, decoded; and one whose text alone
  // says it is longer.
  const std::string continued = Record("part 0\nsaved\npart 1\nposition ");
  // 65536 and 65537 bytes both encode to 87384 characters and differ only in their padding, so the
  // length of the text cannot tell them apart.
  EXPECT_EQ(Refusal(continued + Base64Encode(std::string(65537, 'x')) + "\n"),
            "line 5: the position is longer than 65536 bytes");
  // 87388 characters stand for at least 65539 bytes even with two padding signs, so this one is
  // too long whatever it holds.
  EXPECT_EQ(Refusal(continued + std::string(87388, 'A') + "\n"), "line 5: the position is longer than 65536 bytes");

  // Exactly the longest record reads; a byte more is refused unread.
  std::string longest = Record("part 0\n");
  while (longest.size() + 3 <= kMaxGameRecordBytes) longest += "tm\n";
  // Header and part line take 29 bytes, and filling by threes leaves 2 bytes, here one "d" and the
  // LF. The sum relies on that remainder: with 1 byte left this would add an empty line, and with
  // none the subtraction would wrap. Check it again if the filler or the limit changes.
  longest += std::string(kMaxGameRecordBytes - longest.size() - 1, 'd') + "\n";
  ASSERT_EQ(longest.size(), kMaxGameRecordBytes);
  EXPECT_EQ(Refusal(longest), "(read)");
  // Inserted before the last LF, so the record keeps its form and only its length is wrong.
  longest.insert(longest.size() - 1, "t");
  // This reason has no line number, because the size is judged for the record as a whole.
  EXPECT_EQ(Refusal(longest), "the record is longer than 1048576 bytes");
}

// Only the last run can grow. A tick that comes after other events starts a new run even though an
// earlier run holds ticks.
TEST(GameRecordEvents, AddEventJoinsRunsOfTheSameEventUpToTheLongest) {
  RecordPart part;
  for (GameEvent event : {GameEvent::Tick, GameEvent::Tick, GameEvent::Tick, GameEvent::Left, GameEvent::Left,
                          GameEvent::Tick, GameEvent::Drop})
    AddEvent(part, event);
  EXPECT_EQ(part.runs, (std::vector<EventRun>{
                           {GameEvent::Tick, 3}, {GameEvent::Left, 2}, {GameEvent::Tick, 1}, {GameEvent::Drop, 1}}));

  RecordPart ticks;
  // Two events past the longest run: the full run must stay at its limit and the rest go into a
  // second run of the same event.
  for (std::uint32_t k = 0; k < kMaxEventRun + 2; ++k) AddEvent(ticks, GameEvent::Tick);
  EXPECT_EQ(ticks.runs, (std::vector<EventRun>{{GameEvent::Tick, kMaxEventRun}, {GameEvent::Tick, 2}}));

  const GameRecord record{{}, {}, {part, ticks}};
  // The first part holds 3 + 2 + 1 + 1 = 7 events. The count is a plain sum over the runs of all
  // parts and does not ask for a record the reader would take: here the second part has no
  // position and the first is not saved.
  EXPECT_EQ(record.EventCount(), 7u + kMaxEventRun + 2);
  EXPECT_EQ(GameRecord{}.EventCount(), 0u);
}

} // namespace
} // namespace falbrik
