#pragma once
// Who the player is: the logged-on user's name from the environment, and
// whether that player is an administrator. No Qt here.

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace falbrik {

// An account as the password database names it. Only its login name: the
// full name (the GECOS field) is the user's own to change (chfn), so it
// vouches for nobody.
struct OsAccount {
  std::string loginName;
};

// The first non-empty of NWUSERNAME, LOGIN and USERNAME, then USER, then
// LOGNAME, upper-cased and with leading and trailing spaces removed. When
// none is set, the account's login name, upper-cased (its user id in
// decimal when the password database knows no such account): a player
// always has a name.
std::string GetPlayerName();

// The same rule over any source of variables (a test's table) and any
// account; `lookup` gives nullptr for a variable that is not set.
std::string PlayerNameFrom(const std::function<const char*(const char*)>& lookup,
                           const std::optional<OsAccount>& account);

// Who may set the message of the day. The administrators' names are fixed
// when the program is built (the CMake cache variable FALBRIK_ADMIN_NAMES).
// A player is an administrator when the player name equals one of them, in
// any mix of cases, AND the operating-system account running the program
// bears that name as its login name. The player name comes from environment
// variables anyone can set, so it alone grants nothing; nor does the
// account's full name, which on many machines its user may set to anything.

// Finds the running account; nothing when it has no entry. Tests inject
// their own.
using AccountLookup = std::function<std::optional<OsAccount>()>;

// The account of the real user id (getuid), from the password database.
std::optional<OsAccount> CurrentAccount();

// The password database's account for any user id; nothing when it has none.
std::optional<OsAccount> AccountOf(uid_t uid);

// The names configured at build time; never an empty one.
const std::vector<std::string>& ConfiguredAdminNames();

// The administrator test. Empty names never match, so an unnamed player
// never qualifies, whatever the configuration holds.
bool IsAdministrator(std::string_view playerName, const std::vector<std::string>& adminNames,
                     const std::optional<OsAccount>& account);

} // namespace falbrik
