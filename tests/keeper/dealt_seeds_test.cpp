// The seeds the keeper dealt: the file's form, the bounds a deal keeps, and
// which account a seed was dealt to.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "keeper/dealt_seeds.h"
#include "keeper/keeper_folder.h"
#include "support/scratch_folder.h"

namespace falbrik {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

constexpr std::uint32_t kAnn = 1001;
constexpr std::uint32_t kZed = 1002;

EpochTime At(std::int64_t ms) { return EpochTime(std::chrono::milliseconds(ms)); }

// A refusal is recorded as a failure that does not stop the test, and an empty DealtSeeds comes
// back, since std::get on the wrong alternative would throw.
DealtSeeds Parsed(std::string_view bytes) {
  auto parsed = DealtSeeds::Parse(bytes);
  EXPECT_TRUE(std::holds_alternative<DealtSeeds>(parsed)) << bytes;
  return std::holds_alternative<DealtSeeds>(parsed) ? std::get<DealtSeeds>(parsed) : DealtSeeds();
}

TEST(DealtSeeds, TheFileReadsBackAsItWasWrittenAtEveryFieldsEnds) {
  // The first two lines hold the least and the greatest value of each field: 32 bits unsigned for
  // the account, 64 bits unsigned for the seed, 64 bits signed for the time. The last line has a
  // smaller account than the one before it, so the comparisons below also hold the file's order,
  // not a sorted one.
  const std::string bytes = "0 0 0\n"
                            "4294967295 18446744073709551615 9223372036854775807\n"
                            "1001 77 1700000000000\n";
  const DealtSeeds seeds = Parsed(bytes);
  EXPECT_EQ(seeds.seeds(), (std::vector<DealtSeed>{{0, 0, At(0)},
                                                   {4294967295u, 18446744073709551615u, At(9223372036854775807)},
                                                   {kAnn, 77, At(1700000000000)}}));
  EXPECT_EQ(seeds.Bytes(), bytes);
  // An empty file is a valid one with no seeds, whereas a lone line end is refused as a bad line.
  EXPECT_EQ(Parsed("").seeds().size(), 0u);
}

// One bad line refuses the whole file, naming the line: seeds are never
// guessed from a file the keeper did not write.
TEST(DealtSeeds, ABadLineRefusesTheWholeFileAndSaysWhichLine) {
  const struct {
    const char* bytes;
    const char* reason;
  } rows[] = {
      {"1001 5 100", "line 1: no line end"},
      {"1001 5 100\n1002 6\n", "line 2: not UID SEED DEALT_MS"},
      {"\n", "line 1: not UID SEED DEALT_MS"},
      {"1001 5 100\r\n", "line 1: DEALT_MS must be a whole number from 0 to 9223372036854775807"},
      {"1001 5 100 \n", "line 1: DEALT_MS must be a whole number from 0 to 9223372036854775807"},
      {"1001  5 100\n", "line 1: SEED must be a whole number from 0 to 18446744073709551615"},
      {" 1001 5 100\n", "line 1: UID must be a whole number from 0 to 4294967295"},
      {"01001 5 100\n", "line 1: UID must be a whole number from 0 to 4294967295"},
      {"+1001 5 100\n", "line 1: UID must be a whole number from 0 to 4294967295"},
      {"4294967296 5 100\n", "line 1: UID must be a whole number from 0 to 4294967295"},
      {"1001 18446744073709551616 100\n", "line 1: SEED must be a whole number from 0 to 18446744073709551615"},
      {"1001 -5 100\n", "line 1: SEED must be a whole number from 0 to 18446744073709551615"},
      {"1001 5 9223372036854775808\n", "line 1: DEALT_MS must be a whole number from 0 to 9223372036854775807"},
      {"1001 5 1e3\n", "line 1: DEALT_MS must be a whole number from 0 to 9223372036854775807"},
      {"1001 5 100\n1002 5 100\n1001 5 200\n", "line 3: a seed dealt twice to one account"},
  };
  for (const auto& row : rows) {
    const auto parsed = DealtSeeds::Parse(row.bytes);
    // Must be an ASSERT: the std::get below throws if the bytes were accepted.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << row.bytes;
    EXPECT_EQ(std::get<std::string>(parsed), row.reason) << row.bytes;
  }
}

TEST(DealtSeeds, AnAccountKeepsItsNewestSeedsAndLeavesOtherAccountsAlone) {
  DealtSeeds seeds;
  seeds.Deal(kZed, 500, At(1));
  // Deals one seed more than an account may hold, so that only seed 1 has to go. ZED's second seed
  // comes in the middle of ANN's, to show that the bound counts per account and not over
  // neighbouring entries.
  for (std::uint64_t seed = 1; seed <= kMaxDealtSeedsPerAccount + 1; ++seed) {
    seeds.Deal(kAnn, seed, At(static_cast<std::int64_t>(10 + seed)));
    if (seed == 4) seeds.Deal(kZed, 501, At(2));
  }
  EXPECT_FALSE(seeds.Find(kAnn, 1)) << "the oldest goes";
  for (std::uint64_t seed = 2; seed <= kMaxDealtSeedsPerAccount + 1; ++seed)
    EXPECT_EQ(seeds.Find(kAnn, seed), At(static_cast<std::int64_t>(10 + seed))) << seed;
  EXPECT_EQ(seeds.Find(kZed, 500), At(1));
  EXPECT_EQ(seeds.Find(kZed, 501), At(2));
  EXPECT_FALSE(seeds.Find(kZed, 2)) << "ANN's seed is not ZED's";

  // Dealt again, a seed it holds is its newest: dealing more keeps it.
  seeds.Deal(kAnn, 2, At(100));
  // ANN is full with seeds 2 to the bound plus 1. Seed 2 has just become the newest, which leaves
  // 3 as the oldest, and this deal pushes 3 out.
  seeds.Deal(kAnn, kMaxDealtSeedsPerAccount + 100, At(101)); // a seed it never held
  EXPECT_EQ(seeds.Find(kAnn, 2), At(100));
  EXPECT_FALSE(seeds.Find(kAnn, 3));
  seeds.Deal(kZed, 500, At(102));
  EXPECT_EQ(seeds.Find(kZed, 500), At(102));
  // ANN's full share plus ZED's 500 and 501: dealing 500 again replaced its time and added no
  // entry.
  EXPECT_EQ(seeds.seeds().size(), kMaxDealtSeedsPerAccount + 2);
  // Parse refuses an account and seed that stand twice, so reading the bytes back proves there is
  // no such pair.
  EXPECT_TRUE(std::holds_alternative<DealtSeeds>(DealtSeeds::Parse(seeds.Bytes()))) << "no seed stands twice";
}

// The account dealt to least lately goes whole, whenever its first seed
// was dealt; so does a file read past the bound.
TEST(DealtSeeds, PastTheBoundOfAccountsTheOneDealtToLeastLatelyGoes) {
  // One seed for each account, dealt at a time equal to its uid, so account 0 is the one dealt to
  // least lately.
  std::string file;
  for (std::uint32_t uid = 0; uid < kMaxDealtSeedAccounts; ++uid)
    file += std::to_string(uid) + " 7 " + std::to_string(uid) + "\n";
  DealtSeeds seeds = Parsed(file);
  ASSERT_EQ(seeds.seeds().size(), kMaxDealtSeedAccounts);
  seeds.Deal(0, 8, At(5000)); // the first account, dealt to again lately
  // One account too many. Account 0 was dealt to again at 5000, so account 1, last dealt to at 1,
  // goes instead, and account 0 keeps even its seed from time 0.
  seeds.Deal(kMaxDealtSeedAccounts, 7, At(5001));
  EXPECT_EQ(seeds.Find(0, 7), At(0));
  EXPECT_EQ(seeds.Find(0, 8), At(5000));
  EXPECT_FALSE(seeds.Find(1, 7));
  EXPECT_EQ(seeds.Find(2, 7), At(2));
  EXPECT_EQ(seeds.Find(kMaxDealtSeedAccounts, 7), At(5001));

  // The text still lacks the deals made above, so here account 0 is again the least lately dealt
  // to, and reading drops it without refusing the file.
  file += std::to_string(kMaxDealtSeedAccounts) + " 7 9\n";
  const DealtSeeds read = Parsed(file);
  EXPECT_FALSE(read.Find(0, 7));
  EXPECT_EQ(read.Find(1, 7), At(1));
  EXPECT_EQ(read.seeds().size(), kMaxDealtSeedAccounts);
}

TEST(DealtSeeds, SeedsAreUsedOnlyAllTogetherAndOnlyTheCallersOwn) {
  DealtSeeds seeds;
  seeds.Deal(kAnn, 1, At(1));
  seeds.Deal(kAnn, 2, At(2));
  seeds.Deal(kZed, 3, At(3));
  seeds.Deal(kZed, 1, At(4));
  // ANN holds seed 1, but 3 was dealt to ZED alone, so the whole call fails and seed 1 stays
  // unused.
  const std::vector<std::uint64_t> withZeds{1, 3};
  EXPECT_FALSE(seeds.Use(kAnn, withZeds));
  EXPECT_EQ(seeds.seeds().size(), 4u) << "nothing is used when one is missing";
  // Given in the other order than they were dealt: the order of the seeds does not matter.
  const std::vector<std::uint64_t> ownPair{2, 1};
  EXPECT_TRUE(seeds.Use(kAnn, ownPair));
  EXPECT_FALSE(seeds.Find(kAnn, 1));
  EXPECT_FALSE(seeds.Find(kAnn, 2));
  EXPECT_EQ(seeds.Find(kZed, 1), At(4)) << "the same seed dealt to another account stays";
  EXPECT_FALSE(seeds.Use(kAnn, ownPair)) << "used once";
}

// A scratch folder as the keeper's own.
struct OwnFolder {
  // The scratch folder is a member, so it exists before this body runs, though it is declared
  // further down.
  OwnFolder() { ::chmod(scratch.path().c_str(), 0755); }
  TempFolder scratch;
};

TEST(DealtSeeds, TheFileIsTheKeepersAloneAndAFileThatDoesNotReadIsAnsweredWithItsLine) {
  OwnFolder folder;
  const std::string path = folder.scratch.File("dealt-seeds");
  ::umask(0);
  KeeperFolder keeper;
  ASSERT_TRUE(KeeperFolder::Open(folder.scratch.path(), keeper));
  DealtSeeds seeds;
  // Writing is refused until a read has succeeded, so seeds in a file that was not read are not
  // overwritten.
  EXPECT_FALSE(WriteDealtSeeds(keeper, seeds)) << "never written unread";
  // No file is there yet, and that reads as no seeds, not as a failure.
  ASSERT_TRUE(ReadDealtSeeds(keeper, seeds));
  EXPECT_TRUE(seeds.seeds().empty());
  seeds.Deal(kAnn, 42, At(1700000000123));
  ASSERT_TRUE(WriteDealtSeeds(keeper, seeds));
  ::umask(022);
  EXPECT_EQ(ReadFile(path), "1001 42 1700000000123\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The umask was 0 during the write, so it took no permission bits away: the 0600 comes from the
  // writer itself. The mask 07777 drops the file type and keeps the set-id and sticky bits in the
  // comparison.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  DealtSeeds again;
  ASSERT_TRUE(ReadDealtSeeds(keeper, again));
  EXPECT_EQ(again.seeds(), seeds.seeds());

  WriteFile(path, "1001 42 1700000000123\nedited by hand\n");
  const FileResult refused = ReadDealtSeeds(keeper, again);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.reason().find("dealt-seeds: line 2: "), std::string::npos) << refused.reason();
  EXPECT_EQ(ReadFile(path), "1001 42 1700000000123\nedited by hand\n");
}

} // namespace
} // namespace falbrik
