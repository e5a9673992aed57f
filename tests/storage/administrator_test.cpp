/*
 * Checks that administrator rights need two agreements at once: the player name and the account's
 * login name must both match the same configured name, letter case aside. A fixed table drives
 * IsAdministrator first; then the machine's own password database supplies real accounts, and
 * AccountOf and CurrentAccount are held against getpwuid. The database tests depend on the machine
 * they run on, so one of them skips itself when no account there suits it.
 */
#include "storage/player_name.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include "text/text.h"

namespace falbrik {
namespace {

// One entry of two words and one shaped like a login name, so that a case can pair the player name
// of one with the account of the other.
const std::vector<std::string> kAdmins = {"Mira Quillfern", "falbrikops"};

struct AdminCase {
  const char* name;
  const char* playerName; // as the environment gave it, upper-cased
  std::optional<OsAccount> account;
  bool administrator;
};

const AdminCase kCases[] = {
    {"login name and account", "FALBRIKOPS", OsAccount{"falbrikops"}, true},
    {"any mix of cases on either side", "FaLbRiKoPs", OsAccount{"FALBRIKOPS"}, true},
    {"name only from the environment grants nothing", "FALBRIKOPS", OsAccount{"jsmith"}, false},
    {"a name of two words is no login name", "MIRA QUILLFERN", OsAccount{"mq"}, false},
    {"the account alone grants nothing", "JSMITH", OsAccount{"falbrikops"}, false},
    {"account of the other administrator", "MIRA QUILLFERN", OsAccount{"falbrikops"}, false},
    {"no account entry", "FALBRIKOPS", std::nullopt, false},
    {"an ordinary player", "JSMITH", OsAccount{"jsmith"}, false},
    {"a name that only contains an administrator's", "FALBRIKOPS2", OsAccount{"falbrikops2"}, false},
    {"no player name, no account names", "", OsAccount{""}, false},
};

TEST(Administrator, PlayerNameAndAccountMustBothMatch) {
  for (const AdminCase& c : kCases) {
    EXPECT_EQ(IsAdministrator(c.playerName, kAdmins, c.account), c.administrator) << c.name;
  }
}

TEST(Administrator, AnEmptyConfiguredNameNeverMatches) {
  // Each entry is asked for with a player name and a login name equal to it, so plain comparison
  // would grant both; the refusal has to come from a rule about empty and blank names.
  const std::vector<std::string> withEmpty = {"", "  "};
  EXPECT_FALSE(IsAdministrator("", withEmpty, OsAccount{""}));
  EXPECT_FALSE(IsAdministrator("  ", withEmpty, OsAccount{"  "}));
  for (const std::string& name : ConfiguredAdminNames()) EXPECT_FALSE(name.empty());
}

struct DatabaseAccount {
  uid_t uid;
  std::string login;
  std::string fullName; // the GECOS field up to its first comma
};

// The password database's accounts whose full name is not their login name.
std::vector<DatabaseAccount> AccountsWithAFullNameOfTheirOwn() {
  std::vector<DatabaseAccount> found;
  ::setpwent();
  // getpwent may reuse its storage for the next entry, so the names are copied into strings before
  // the loop goes on.
  while (const passwd* entry = ::getpwent()) {
    const std::string gecos = entry->pw_gecos != nullptr ? entry->pw_gecos : "";
    // Without a comma find gives npos and the whole field is kept; "Ann Lee,Room 4" gives "Ann
    // Lee".
    const std::string fullName = gecos.substr(0, gecos.find(','));
    if (!fullName.empty() && !SameText(fullName, entry->pw_name))
      found.push_back({entry->pw_uid, entry->pw_name, fullName});
  }
  ::endpwent();
  return found;
}

// Anyone may be allowed to change their own full name (chfn): an account
// whose full name is an administrator's name is no administrator.
TEST(Administrator, AnAccountsFullNameGrantsNothingOnlyItsLoginName) {
  const std::vector<DatabaseAccount> accounts = AccountsWithAFullNameOfTheirOwn();
  if (accounts.empty()) GTEST_SKIP() << "no account here has a full name other than its login name";
  for (const DatabaseAccount& entry : accounts) {
    const std::optional<OsAccount> account = AccountOf(entry.uid);
    ASSERT_TRUE(account.has_value()) << entry.login;
    if (account->loginName != entry.login) continue; // a second entry for the same user id
    // The list holds just the full name, so the player name matches and only the login name is
    // left to refuse it.
    EXPECT_FALSE(IsAdministrator(entry.fullName, {entry.fullName}, account)) << entry.login;
    EXPECT_TRUE(IsAdministrator(entry.login, {entry.login}, account)) << entry.login;
  }
}

TEST(Administrator, TheAccountOfAUserIdIsItsPasswordDatabaseEntry) {
  const std::optional<OsAccount> current = CurrentAccount();
  ASSERT_TRUE(current.has_value());
  const passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(current->loginName, entry->pw_name);
  EXPECT_EQ(AccountOf(::getuid())->loginName, entry->pw_name);
  // This call may overwrite what entry points at, so the checks on the current user come before
  // it.
  const passwd* root = ::getpwuid(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(AccountOf(0)->loginName, root->pw_name);
  uid_t unknown = 61999;
  while (::getpwuid(unknown) != nullptr) ++unknown;
  EXPECT_EQ(AccountOf(unknown), std::nullopt);
}

} // namespace
} // namespace falbrik
