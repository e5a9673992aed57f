#pragma once
// Other accounts for tests that play as several players: numeric ids that
// need no entry in the account database. Acting as them needs root.

#include <sys/types.h>

#include <functional>

namespace falbrik::testing {

// The players' group every test account is in, beside a primary group of
// its own, as on a desktop.
inline constexpr gid_t kPlayersGroup = 61000;

struct Account {
  uid_t uid;
  gid_t gid;
};

// Which groups an account is in beside its own.
enum class ExtraGroups { Players, None };

// Makes this process the account, in the players' group (or in no extra
// group), with the umask. False when the ids could not be taken.
bool BecomeAccount(const Account& account, mode_t mask = 022, ExtraGroups groups = ExtraGroups::Players);

// Runs `body` in a child process as the account, with the umask; its exit
// code (-1 when it did not exit, 126 when the ids could not be taken).
int RunAsAccount(const Account& account, const std::function<int()>& body, mode_t mask = 022,
                 ExtraGroups groups = ExtraGroups::Players);

} // namespace falbrik::testing
