#include "storage/player_name.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace falbrik {
namespace {

const std::vector<std::string> kAdmins = {"Mira Quillfern", "falbrikops"};

struct AdminCase {
  const char* name;
  const char* playerName; // as the environment gave it, upper-cased
  std::optional<OsAccount> account;
  bool administrator;
};

const AdminCase kCases[] = {
    {"login name and account", "FALBRIKOPS", OsAccount{"falbrikops", ""}, true},
    {"full name and account's full name", "MIRA QUILLFERN", OsAccount{"mq", "Mira Quillfern"}, true},
    {"any mix of cases on either side", "FaLbRiKoPs", OsAccount{"FALBRIKOPS", ""}, true},
    {"full name in other cases", "mira quillfern", OsAccount{"mq", "MIRA quillfern"}, true},
    {"name only from the environment grants nothing", "FALBRIKOPS", OsAccount{"jsmith", "Jo Smith"}, false},
    {"full name only from the environment", "MIRA QUILLFERN", OsAccount{"mira", "Mira Q"}, false},
    {"the account alone grants nothing", "JSMITH", OsAccount{"falbrikops", "Mira Quillfern"}, false},
    {"account of the other administrator", "MIRA QUILLFERN", OsAccount{"falbrikops", ""}, false},
    {"no account entry", "FALBRIKOPS", std::nullopt, false},
    {"an ordinary player", "JSMITH", OsAccount{"jsmith", "Jo Smith"}, false},
    {"a name that only contains an administrator's", "FALBRIKOPS2", OsAccount{"falbrikops2", ""}, false},
    {"no player name, no account names", "", OsAccount{"", ""}, false},
};

TEST(Administrator, PlayerNameAndAccountMustBothMatch) {
  for (const AdminCase& c : kCases) {
    EXPECT_EQ(IsAdministrator(c.playerName, kAdmins, c.account), c.administrator) << c.name;
  }
}

TEST(Administrator, AnEmptyConfiguredNameNeverMatches) {
  const std::vector<std::string> withEmpty = {"", "  "};
  EXPECT_FALSE(IsAdministrator("", withEmpty, OsAccount{"", ""}));
  EXPECT_FALSE(IsAdministrator("  ", withEmpty, OsAccount{"  ", "  "}));
  for (const std::string& name : ConfiguredAdminNames()) EXPECT_FALSE(name.empty());
}

TEST(Administrator, CurrentAccountIsTheRealUser) {
  const std::optional<OsAccount> account = CurrentAccount();
  ASSERT_TRUE(account.has_value());
  EXPECT_FALSE(account->loginName.empty());
  EXPECT_EQ(account->fullName.find(','), std::string::npos);
}

} // namespace
} // namespace falbrik
