/*
 * Runs a test's check under conditions the test program itself should not take on, without root's
 * rights or on a read-only folder, and joins lines with CRLF. A forked child takes on the
 * condition and hands back its verdict as an exit status, so nothing else the check changes in
 * memory reaches the caller.
 */
#include "test_files.h"

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace falbrik::testing {

bool PassesWithoutPrivileges(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The groups go before the user: after setuid the process may no longer change them.
    const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    ::_exit(dropped && check() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<bool> PassesOnReadOnlyMount(const std::string& folder, const std::function<bool()>& check,
                                          std::string& why) {
  if (::geteuid() != 0) {
    why = "a read-only mount needs root";
    return std::nullopt;
  }
  // The child says apart "could not mount" (2) from "the check failed" (1).
  const pid_t child = ::fork();
  if (child == 0) {
    // The namespace comes first and its mounts are made private, so nothing spreads outside; the
    // bind gives the folder a mount of its own, which can then be made read-only.
    const bool mounted = ::unshare(CLONE_NEWNS) == 0 &&
                         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                         ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                         ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    ::_exit(!mounted ? 2 : check() ? 0 : 1);
  }
  int status = 0;
  if (child <= 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
  if (WEXITSTATUS(status) == 2) {
    why = "no private mount namespace with a read-only bind mount can be made here";
    return std::nullopt;
  }
  return WEXITSTATUS(status) == 0;
}

std::string CrlfLines(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (std::string_view line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

} // namespace falbrik::testing
