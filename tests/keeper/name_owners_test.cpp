// Who owns each name in the machine's tables: the file's form, the first
// account's claim, names compared as the tables store them, and the bound.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "keeper/keeper_folder.h"
#include "keeper/name_owners.h"
#include "support/scratch_folder.h"

namespace falbrik {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Checks the binding of names to accounts, first in memory and then through the file. A claim
// compares names in the spelling the tables store, and that spelling is what the list and the file
// hold. Claims keep their order, which decides who goes first once the bound is reached; the
// standing names handed to Claim are spared. A list must be read from the folder before it may be
// written there.
constexpr std::uint32_t kAnn = 1001;
constexpr std::uint32_t kZed = 1002;
// With nothing standing in a table, no older claim is protected, which matters only at the bound.
const std::vector<std::string> kNoneStanding;

TEST(NameOwners, TheFileReadsBackAsItWasWrittenAndABadLineRefusesItWhole) {
  // Only the first space splits a line, so names may hold spaces. 4294967295 is the largest 32-bit
  // UID, and 0 is an account like any other.
  const std::string good = "1001 ANN\n0 ZED OF THE HILL\n4294967295 ' \xc3\xa9\xe2\x82\xac ?\n";
  const auto parsed = NameOwners::Parse(good);
  ASSERT_TRUE(std::holds_alternative<NameOwners>(parsed));
  EXPECT_EQ(std::get<NameOwners>(parsed).owners(),
            (std::vector<NameOwner>{{kAnn, "ANN"}, {0, "ZED OF THE HILL"}, {4294967295u, "' \xc3\xa9\xe2\x82\xac ?"}}));
  EXPECT_EQ(std::get<NameOwners>(parsed).Bytes(), good);

  // Just a line feed ends a line, so a carriage return counts as part of NAME and is refused. A
  // leading zero is refused too, which leaves each UID one spelling.
  const struct {
    const char* bytes;
    const char* reason;
  } rows[] = {
      {"1001 ANN", "line 1: no line end"},
      {"1001\n", "line 1: not UID NAME"},
      {"1001 \n", "line 1: NAME is not a name as the tables store it"},
      {"1001 ANN\r\n", "line 1: NAME is not a name as the tables store it"},
      {"1001 AN\tN\n", "line 1: NAME is not a name as the tables store it"},
      {"1001 AN\xc2\x81N\n", "line 1: NAME is not a name as the tables store it"},
      {"1001 A\"NN\n", "line 1: NAME is not a name as the tables store it"},
      {"1001 \xd0\x96\n", "line 1: NAME is not a name as the tables store it"}, // not in the code page
      {"1001 \xff\n", "line 1: NAME is not a name as the tables store it"},     // not UTF-8
      {"01001 ANN\n", "line 1: UID must be a whole number from 0 to 4294967295"},
      {"4294967296 ANN\n", "line 1: UID must be a whole number from 0 to 4294967295"},
      {"1001 ANN\n1002 ANN\n", "line 2: a name owned twice"},
  };
  for (const auto& row : rows) {
    const auto refused = NameOwners::Parse(row.bytes);
    ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << row.bytes;
    EXPECT_EQ(std::get<std::string>(refused), row.reason) << row.bytes;
  }
  // 255 bytes is the longest name that reads; 256 is refused.
  std::string longest = "1001 " + std::string(255, 'A') + "\n";
  EXPECT_TRUE(std::holds_alternative<NameOwners>(NameOwners::Parse(longest)));
  EXPECT_TRUE(std::holds_alternative<std::string>(NameOwners::Parse("1001 " + std::string(256, 'A') + "\n")));
}

// The tables store `"` as `'` and what the code page lacks as `?`: a name
// spelt either way is the one name, with one owner.
TEST(NameOwners, TheFirstAccountToClaimANameOwnsItInEverySpellingTheTablesStoreAlike) {
  NameOwners owners;
  EXPECT_FALSE(owners.OwnerOf("ANN"));
  EXPECT_TRUE(owners.Claim(kAnn, "ANN \"X\"", kNoneStanding));
  EXPECT_TRUE(owners.Claim(kAnn, "ANN 'X'", kNoneStanding)) << "its owner's again";
  EXPECT_FALSE(owners.Claim(kZed, "ANN 'X'", kNoneStanding));
  EXPECT_EQ(owners.OwnerOf("ANN \"X\""), kAnn);
  // The code page lacks this letter, so the name is stored as "ZED ?", and the plain "ZED ?" below
  // is already taken.
  EXPECT_TRUE(owners.Claim(kZed, "ZED \xd0\x96", kNoneStanding));
  EXPECT_EQ(owners.OwnerOf("ZED ?"), kZed);
  EXPECT_FALSE(owners.Claim(kAnn, "ZED ?", kNoneStanding));
  EXPECT_FALSE(owners.OwnerOf("ann 'x'")) << "another name";
  EXPECT_FALSE(owners.Claim(kAnn, "", kNoneStanding));
  EXPECT_FALSE(owners.Claim(kAnn, "AN\nN", kNoneStanding));
  // Two entries after all these calls: a repeated claim adds none, and a refused one leaves no
  // trace.
  EXPECT_EQ(owners.owners(), (std::vector<NameOwner>{{kAnn, "ANN 'X'"}, {kZed, "ZED ?"}}));
}

// Past the bound the oldest claims go, but never one whose name stands in
// a table, nor the claim just made.
TEST(NameOwners, PastTheBoundTheOldestNamesStandingInNoTableGo) {
  NameOwners owners;
  for (std::size_t k = 0; k < kMaxOwnedNames; ++k)
    ASSERT_TRUE(owners.Claim(static_cast<std::uint32_t>(k), "P" + std::to_string(k), kNoneStanding));
  const std::vector<std::string> standing{"P0", "P2", "NEW"};
  // This claim goes one past the bound. P0 is oldest but stands in a table, so P1 goes.
  EXPECT_TRUE(owners.Claim(kAnn, "NEW", standing));
  EXPECT_EQ(owners.owners().size(), kMaxOwnedNames);
  // Account 0 made this claim, so an owner numbered 0 must differ from no owner.
  EXPECT_EQ(owners.OwnerOf("P0"), 0u);
  EXPECT_FALSE(owners.OwnerOf("P1"));
  EXPECT_EQ(owners.OwnerOf("P2"), 2u);
  EXPECT_EQ(owners.OwnerOf("NEW"), kAnn);
  EXPECT_TRUE(owners.Claim(kZed, "P1", standing)) << "anyone's again";
  // P0 and P2 are still standing, so P3 is now the oldest that may go.
  EXPECT_FALSE(owners.OwnerOf("P3"));
  // A name claimed again joins at the end as the newest, not at its old place.
  EXPECT_EQ(owners.owners().back(), (NameOwner{kZed, "P1"}));
}

TEST(NameOwners, TheFileIsTheKeepersAloneAndAFileThatDoesNotReadIsAnsweredWithItsLine) {
  TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  const std::string path = folder.File("name-owners");
  KeeperFolder keeper;
  ASSERT_TRUE(KeeperFolder::Open(folder.path(), keeper));
  NameOwners owners;
  // An unread list knows nothing of the claims on disk, and writing it would lose them.
  EXPECT_FALSE(WriteNameOwners(keeper, owners)) << "never written unread";
  // No file exists yet, and that reads as a list without claims.
  ASSERT_TRUE(ReadNameOwners(keeper, owners));
  ASSERT_TRUE(owners.Claim(kAnn, "ANN B", kNoneStanding));
  ASSERT_TRUE(WriteNameOwners(keeper, owners));
  EXPECT_EQ(ReadFile(path), "1001 ANN B\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  NameOwners again;
  ASSERT_TRUE(ReadNameOwners(keeper, again));
  EXPECT_EQ(again.owners(), owners.owners());

  WriteFile(path, "1001 ANN B\n1002\n");
  const FileResult refused = ReadNameOwners(keeper, again);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.reason().find("name-owners: line 2: "), std::string::npos) << refused.reason();
}

} // namespace
} // namespace falbrik
