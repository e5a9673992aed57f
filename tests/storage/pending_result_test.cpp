// A result kept until it enters: the file's form, read strictly, and the
// file kept, raised and forgotten in the player's own folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "storage/pending_result.h"
#include "test_files.h"

namespace falbrik {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Checks a score and line count held back in a small text file, on three levels: the text form,
// the comparing of two results, and the file on disk. File() spells out the three lines by hand,
// so reader and writer are both held to a text that neither of them made. It takes string views,
// which lets a case pass a number with a NUL inside it. The form tests touch no disk. The
// PendingResultFile tests start in a fresh folder and keep, read and forget one file in sequence,
// each step building on what the step before left there.
std::string File(std::string_view score, std::string_view lines) {
  return "Falbrik pending result\nscore " + std::string(score) + "\nlines " + std::string(lines) + "\n";
}

// Both limits are tried on either side: 2147483647 and 32767 read, 2147483648 and 32768 do not.
// Ten nines have as many digits as the largest score and are still too large, so counting digits
// alone would not be enough to refuse them.
TEST(PendingResultForm, OnlyTheExactFormReads) {
  const std::string good = File("700", "12");
  const struct {
    const char* name;
    std::string bytes;
    std::optional<PendingResult> read;
    // clang-format off
  } cases[] = {
      {"a result", good, PendingResult{700, 12}},
      {"nothing entered yet", File("0", "0"), PendingResult{0, 0}},
      {"the largest numbers", File("2147483647", "32767"), PendingResult{2147483647, 32767}},
      {"a score past the largest", File("2147483648", "1"), std::nullopt},
      {"lines past the largest", File("1", "32768"), std::nullopt},
      {"ten nines", File("9999999999", "1"), std::nullopt},
      {"eleven digits", File("10000000000", "1"), std::nullopt},
      {"a negative score", File("-1", "1"), std::nullopt},
      {"negative lines", File("1", "-1"), std::nullopt},
      {"a plus sign", File("+1", "1"), std::nullopt},
      {"a leading zero", File("07", "1"), std::nullopt},
      {"a space before the number", File(" 7", "1"), std::nullopt},
      {"a space after the number", File("7 ", "1"), std::nullopt},
      {"no number", File("", "1"), std::nullopt},
      {"a hexadecimal number", File("0x10", "1"), std::nullopt},
      {"a fraction", File("1.5", "1"), std::nullopt},
      {"a NUL inside a number", File(std::string_view("7\0" "1", 3), "1"), std::nullopt},
      {"CR LF line ends", "Falbrik pending result\r\nscore 700\r\nlines 12\r\n", std::nullopt},
      {"no end to the last line", good.substr(0, good.size() - 1), std::nullopt},
      {"the lines before the score", "Falbrik pending result\nlines 12\nscore 700\n", std::nullopt},
      {"a line more", good + "lines 13\n", std::nullopt},
      {"an empty line more", good + "\n", std::nullopt},
      {"the lines missing", "Falbrik pending result\nscore 700\n", std::nullopt},
      {"another heading", "Falbrik pending results\nscore 700\nlines 12\n", std::nullopt},
      {"no heading", "score 700\nlines 12\n", std::nullopt},
      {"keys in capitals", "Falbrik pending result\nSCORE 700\nLINES 12\n", std::nullopt},
      {"nothing at all", "", std::nullopt},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(ParsePendingResult(c.bytes), c.read) << c.name;
}

TEST(PendingResultForm, WhatIsWrittenReadsBack) {
  for (const PendingResult result : {PendingResult{0, 0}, PendingResult{1, 0}, PendingResult{0, 1},
                                     PendingResult{700, 12}, PendingResult{2147483647, 32767}}) {
    const std::string bytes = PendingResultBytes(result);
    // 2147483647 with 32767 makes the longest text, 23 + 17 + 12 = 52 bytes, so the limit cannot
    // go below 52.
    EXPECT_LE(bytes.size(), kMaxPendingResultBytes);
    EXPECT_EQ(ParsePendingResult(bytes), result) << bytes;
  }
}

// Whatever the bytes, the reader ends, and what it takes is in range and is
// written back byte for byte: it never takes a form it would not write.
TEST(PendingResultForm, NoBytesBreakTheReader) {
  const auto check = [](const std::string& bytes) {
    const auto read = ParsePendingResult(bytes);
    if (!read) return;
    EXPECT_GE(read->score, 0);
    EXPECT_GE(read->lines, 0);
    EXPECT_EQ(PendingResultBytes(*read), bytes);
  };
  const std::string good = File("2147483647", "32767");
  for (std::size_t cut = 0; cut < good.size(); ++cut) EXPECT_EQ(ParsePendingResult(good.substr(0, cut)), std::nullopt);
  for (std::size_t at = 0; at < good.size(); ++at)
    for (const char byte : {'\0', '\n', '\r', ' ', '0', '9', '-', 'x', '\xff'}) {
      std::string changed = good;
      changed[at] = byte;
      // Some changes leave a good form, such as a 0 in place of the first 1, which gives the score
      // 2047483647. So the result goes through check() instead of being expected to fail.
      check(changed);
      check(good.substr(0, at) + byte + good.substr(at));
    }
  // Random texts built of the form's own pieces and stray bytes.
  const std::string pieces[] = {
      "Falbrik pending result", "\n",      "score ", "lines ", "0", "7", "32768", "2147483648", " ", "-", "\r\n",
      std::string(1, '\0'),     "\xc3\xa9"};
  // The fixed seed gives the same 20000 texts on every run, so a failure can be repeated.
  std::mt19937 random(1234);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    // Zero to eight pieces. Eight is just enough for a whole form: heading, line end, "score ",
    // digit, line end, "lines ", digit, line end. With a lower limit no text built here could be
    // accepted.
    const int count = static_cast<int>(random() % 9);
    for (int k = 0; k < count; ++k) bytes += pieces[random() % std::size(pieces)];
    check(bytes);
  }
}

TEST(PendingResult, TheBestOfEachNumberIsKept) {
  // Each number is taken by itself, so the best of two results may be a pair that neither of them
  // was: 700 from the first and 9 from the second.
  EXPECT_EQ(BestOf({700, 3}, {500, 9}), (PendingResult{700, 9}));
  EXPECT_EQ(BestOf({500, 9}, {700, 3}), (PendingResult{700, 9}));
  EXPECT_TRUE(Covers({700, 9}, {700, 9}));
  EXPECT_TRUE(Covers({800, 9}, {700, 3}));
  // Both numbers have to reach the other's: 800 is enough for 700, but 2 lines are fewer than 3.
  EXPECT_FALSE(Covers({800, 2}, {700, 3}));
  EXPECT_FALSE(Covers({600, 9}, {700, 3}));
  EXPECT_TRUE(WorthKeeping({1, 0}));
  EXPECT_TRUE(WorthKeeping({0, 1}));
  EXPECT_FALSE(WorthKeeping({0, 0}));
}

struct PendingResultFile : ::testing::Test {
  // Expects the read itself to succeed, which it also does where there is no file or an empty one;
  // both give no result. A malformed file has to be read directly, as a failed read fails the test
  // here.
  std::optional<PendingResult> Kept() const {
    std::optional<PendingResult> kept;
    EXPECT_TRUE(ReadPendingResult(path, kept));
    return kept;
  }

  TempFolder folder; // the player's own, as mkdtemp makes it
  // Initialised from folder, so it must stay declared after it.
  const std::string path = folder.File("ANN.fpend");
};

TEST_F(PendingResultFile, KeptRaisedByEachFailureAndForgottenOnceEntered) {
  EXPECT_EQ(Kept(), std::nullopt);
  ASSERT_TRUE(KeepPendingResult(path, {700, 3}));
  EXPECT_EQ(ReadFile(path), File("700", "3"));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Keeping merges with what the file holds: 500 and 9 on top of 700 and 3 leaves 700 and 9.
  ASSERT_TRUE(KeepPendingResult(path, {500, 9}));
  EXPECT_EQ(Kept(), (PendingResult{700, 9}));
  ASSERT_TRUE(KeepPendingResult(path, {0, 0})); // nothing a table would take
  EXPECT_EQ(Kept(), (PendingResult{700, 9}));

  // A result raised by another copy after this one read it stays.
  ASSERT_TRUE(ForgetPendingResult(path, {700, 3}));
  EXPECT_EQ(Kept(), (PendingResult{700, 9}));
  // The file goes only once the entered result covers both kept numbers.
  ASSERT_TRUE(ForgetPendingResult(path, {700, 9}));
  EXPECT_FALSE(testing::Exists(path));
  EXPECT_TRUE(ForgetPendingResult(path, {700, 9}));
  // With no file there, a result of two zeros succeeds without making one.
  EXPECT_TRUE(KeepPendingResult(path, {0, 0}));
  EXPECT_FALSE(testing::Exists(path));
}

TEST_F(PendingResultFile, AFileThatHoldsNoResultIsToldAndGivesWayToTheNextKept) {
  WriteFile(path, "score 700\n");
  std::optional<PendingResult> kept;
  const FileResult read = ReadPendingResult(path, kept);
  EXPECT_FALSE(read);
  EXPECT_NE(read.reason().find(path), std::string::npos) << read.reason();
  EXPECT_EQ(kept, std::nullopt);
  // Contents that cannot be read do not block the next result; they are replaced by it.
  ASSERT_TRUE(KeepPendingResult(path, {5, 1}));
  EXPECT_EQ(Kept(), (PendingResult{5, 1}));

  WriteFile(path, ""); // a keeping cut short between making the file and filling it
  EXPECT_EQ(Kept(), std::nullopt);
  // The text begins with a good form of 39 bytes and runs on to 139.
  WriteFile(path, File("1", "1") + std::string(100, '\n')); // longer than any such file
  EXPECT_FALSE(ReadPendingResult(path, kept));
}

TEST_F(PendingResultFile, OnlyThePlayersOwnFileIsReadOrWritten) {
  TempFolder elsewhere;
  const std::string target = elsewhere.File("target");
  // A well-formed result, so that a refusal below must come from the kind of file and not from its
  // contents.
  const std::string before = File("900", "90");
  const struct {
    const char* name;
    std::function<void()> trap;
  } traps[] = {
      {"a symbolic link", [&] { std::filesystem::create_symlink(target, path); }},
      {"a second name of another file", [&] { std::filesystem::create_hard_link(target, path); }},
  };
  for (const auto& t : traps) {
    // Removes the link itself and not its target, making the name free for the next trap; in the
    // first round there is nothing to remove.
    std::filesystem::remove(path);
    WriteFile(target, before);
    t.trap();
    std::optional<PendingResult> kept;
    EXPECT_FALSE(ReadPendingResult(path, kept)) << t.name;
    EXPECT_EQ(kept, std::nullopt) << t.name;
    EXPECT_FALSE(KeepPendingResult(path, {5, 1})) << t.name;
    // 5000 and 100 cover the 900 and 90 in the target, so forgetting would have reason to delete
    // the file if it were the player's own.
    EXPECT_FALSE(ForgetPendingResult(path, {5000, 100})) << t.name;
    EXPECT_EQ(ReadFile(target), before) << t.name;
    EXPECT_TRUE(testing::Exists(target)) << t.name;
  }
}

} // namespace
} // namespace falbrik
