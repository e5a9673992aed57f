/*
 * Takes on another account by its numeric ids, either for the calling process itself or in a
 * forked child whose exit code brings the result back.
 */
#include "support/accounts.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace falbrik::testing {

bool BecomeAccount(const Account& account, mode_t mask, ExtraGroups groups) {
  ::umask(mask);
  // The groups and the gid must change before the uid: without root's uid the process may no
  // longer set them.
  const bool grouped =
      groups == ExtraGroups::Players ? ::setgroups(1, &kPlayersGroup) == 0 : ::setgroups(0, nullptr) == 0;
  return grouped && ::setresgid(account.gid, account.gid, account.gid) == 0 &&
         ::setresuid(account.uid, account.uid, account.uid) == 0;
}

int RunAsAccount(const Account& account, const std::function<int()>& body, mode_t mask, ExtraGroups groups) {
  const pid_t child = ::fork();
  // _exit keeps the child from running the parent's exit handlers or flushing its copied output
  // buffers.
  if (child == 0) ::_exit(BecomeAccount(account, mask, groups) ? body() : 126);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

} // namespace falbrik::testing
