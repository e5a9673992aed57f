/*
 * Rids the process of what it inherited from its caller. The functions change the process itself
 * and share no other state; the account change comes first, since the later steps are meant to run
 * under the keeper's own ids. KeepOnlyStandardDescriptors checks its work through
 * OpenDescriptorsAboveStandard, and LimitProblem walks KeeperLimitNeeds, asking LimitTooSmall
 * about each hard limit.
 */
#include "keeper/keeper_start.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <linux/ioprio.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string_view>

#include "storage/file_io.h"

namespace falbrik {

namespace {

// Descriptors probed when /proc is not there to list them.
constexpr int kHighestProbed = 65535;

// Work the keeper does takes milliseconds; these leave a wide margin and
// still refuse a limit set to cut it short.
constexpr rlim_t kLeastDescriptors = 64;
constexpr rlim_t kLeastCpuSeconds = 60;
constexpr rlim_t kLeastAddressSpace = rlim_t{512} << 20;

} // namespace

bool BecomeOwnAccount() {
  const gid_t group = ::getegid();
  const uid_t user = ::geteuid();
  // Setting the saved ids as well leaves no way back to the caller's; they are then read back to
  // confirm it.
  if (::setresgid(group, group, group) != 0 || ::setresuid(user, user, user) != 0) return false;
  uid_t real = 0, effective = 0, saved = 0;
  gid_t realGroup = 0, effectiveGroup = 0, savedGroup = 0;
  return ::getresuid(&real, &effective, &saved) == 0 && ::getresgid(&realGroup, &effectiveGroup, &savedGroup) == 0 &&
         real == user && effective == user && saved == user && realGroup == group && effectiveGroup == group &&
         savedGroup == group;
}

void ShieldFromCaller() {
  // With SIGPIPE ignored, a write to a closed pipe fails with EPIPE instead of ending the process.
  for (const int signal : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGHUP, SIGPIPE}) std::signal(signal, SIG_IGN);
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  if (::sched_getscheduler(0) == SCHED_IDLE) {
    // SCHED_OTHER accepts no static priority but 0, which the empty braces give.
    const sched_param normal{};
    ::sched_setscheduler(0, SCHED_OTHER, &normal);
  }
  const long priority = ::syscall(SYS_ioprio_get, IOPRIO_WHO_PROCESS, 0);
  if (priority >= 0 && IOPRIO_PRIO_CLASS(priority) == IOPRIO_CLASS_IDLE)
    ::syscall(SYS_ioprio_set, IOPRIO_WHO_PROCESS, 0, IOPRIO_PRIO_VALUE(IOPRIO_CLASS_BE, 4));
}

bool KeepOnlyStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    // open returns the lowest free number. Going upwards from 0, that is normally `fd` itself:
    // with 0 open and 1 closed it returns 1, and no dup2 is needed.
    const int null = ::open("/dev/null", O_RDWR | O_NOCTTY);
    if (null < 0) return false;
    if (null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
  if (::syscall(SYS_close_range, 3U, ~0U, 0U) != 0)
    for (int fd = 3; fd <= kHighestProbed; ++fd) ::close(fd);
  return OpenDescriptorsAboveStandard().empty();
}

std::vector<int> OpenDescriptorsAboveStandard() {
  std::vector<int> open;
  if (DIR* listing = ::opendir("/proc/self/fd")) {
    // Listing the folder takes a descriptor of its own; counted, it would make
    // KeepOnlyStandardDescriptors fail each time /proc is there.
    const int own = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
      char* end = nullptr;
      const long fd = std::strtol(entry->d_name, &end, 10);
      // The names "." and ".." hold no digits, so strtol stops at their start and they are
      // skipped.
      if (end != entry->d_name && *end == '\0' && fd > STDERR_FILENO && fd != own) open.push_back(static_cast<int>(fd));
    }
    ::closedir(listing);
    return open;
  }
  for (int fd = 3; fd <= kHighestProbed; ++fd)
    if (::fcntl(fd, F_GETFD) != -1) open.push_back(fd);
  return open;
}

const std::vector<LimitNeed>& KeeperLimitNeeds() {
  static const std::vector<LimitNeed> needs{
      {RLIMIT_NOFILE, kLeastDescriptors, "descriptors"},
      {RLIMIT_FSIZE, kMaxDataFileBytes, "file size"},
      {RLIMIT_CPU, kLeastCpuSeconds, "CPU time"},
      {RLIMIT_AS, kLeastAddressSpace, "address space"},
  };
  return needs;
}

std::string LimitTooSmall(const LimitNeed& need, rlim_t hard) {
  // The least value itself is enough: a hard limit of 64 descriptors passes and 63 is refused.
  if (hard == RLIM_INFINITY || hard >= need.least) return {};
  return std::string("a limit of ") + need.what + " too small for the score keeper's work is set";
}

std::string LimitProblem() {
  for (const LimitNeed& need : KeeperLimitNeeds()) {
    rlimit limit{};
    if (::getrlimit(need.resource, &limit) != 0) return std::string("the limit of ") + need.what + " cannot be read";
    if (std::string problem = LimitTooSmall(need, limit.rlim_max); !problem.empty()) return problem;
    // Raising a soft limit up to the hard one needs no privilege.
    limit.rlim_cur = limit.rlim_max;
    if (::setrlimit(need.resource, &limit) != 0) return std::string("the limit of ") + need.what + " cannot be raised";
  }
  return {};
}

} // namespace falbrik
