// The keeper's start-up checks on their own: the limits it refuses and the
// descriptors it keeps.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "keeper/keeper_start.h"

namespace falbrik {
namespace {

int InChild(const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body() ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KeeperStart, RefusesEveryHardLimitBelowWhatItsWorkNeeds) {
  ASSERT_EQ(KeeperLimitNeeds().size(), 4u);
  for (const LimitNeed& need : KeeperLimitNeeds()) {
    const struct {
      rlim_t hard;
      bool refused;
    } rows[] = {{0, true}, {1, true}, {need.least - 1, true}, {need.least, false}, {RLIM_INFINITY, false}};
    for (const auto& row : rows) {
      const std::string problem = LimitTooSmall(need, row.hard);
      EXPECT_EQ(!problem.empty(), row.refused) << need.what << " at " << row.hard;
      if (row.refused) {
        EXPECT_NE(problem.find(need.what), std::string::npos) << problem;
      }
    }
  }
}

TEST(KeeperStart, AHardLimitTooSmallIsToldAndARoomyOneRaisesTheSoftLimit) {
  EXPECT_EQ(InChild([] {
              const rlimit cpu{1, 1};
              return ::setrlimit(RLIMIT_CPU, &cpu) == 0 && LimitProblem().find("CPU time") != std::string::npos;
            }),
            0);
  EXPECT_EQ(InChild([] {
              rlimit files{};
              ::getrlimit(RLIMIT_NOFILE, &files);
              files.rlim_cur = 16;
              rlimit raised{};
              return ::setrlimit(RLIMIT_NOFILE, &files) == 0 && LimitProblem().empty() &&
                     ::getrlimit(RLIMIT_NOFILE, &raised) == 0 && raised.rlim_cur == files.rlim_max;
            }),
            0);
}

TEST(KeeperStart, KeepsTheStandardDescriptorsOpenAndClosesEveryOther) {
  EXPECT_EQ(InChild([] {
              ::close(STDIN_FILENO);
              const int inherited = ::open("/dev/null", O_RDONLY); // takes the place of standard input
              const int another = ::dup(STDOUT_FILENO);
              ::dup2(another, 200);
              if (inherited != STDIN_FILENO || OpenDescriptorsAboveStandard().empty()) return false;
              return KeepOnlyStandardDescriptors() && OpenDescriptorsAboveStandard().empty() &&
                     ::fcntl(STDIN_FILENO, F_GETFD) != -1 && ::fcntl(200, F_GETFD) == -1;
            }),
            0);
  // With standard input closed, a descriptor the keeper opens would take its
  // place; it is opened on /dev/null first.
  EXPECT_EQ(InChild([] {
              ::close(STDIN_FILENO);
              return KeepOnlyStandardDescriptors() && ::fcntl(STDIN_FILENO, F_GETFD) != -1;
            }),
            0);
  EXPECT_EQ(InChild([] {
              const int kept = ::open("/dev/null", O_RDONLY);
              const std::vector<int> open = OpenDescriptorsAboveStandard();
              return std::find(open.begin(), open.end(), kept) != open.end();
            }),
            0);
}

TEST(KeeperStart, TakingOnItsOwnAccountLeavesNoIdOfTheCallers) {
  // Without a set-user-id program the ids are the caller's already: the
  // call succeeds and changes nothing. The installed program's switch is
  // checked where it runs as another account (keeper_tests).
  EXPECT_EQ(InChild([] {
              const uid_t user = ::geteuid();
              uid_t real = 0, effective = 0, saved = 0;
              return BecomeOwnAccount() && ::getresuid(&real, &effective, &saved) == 0 && real == user && saved == user;
            }),
            0);
}

} // namespace
} // namespace falbrik
