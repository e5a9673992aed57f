// falbrik-scores, the score keeper: the one program that writes the
// machine's shared tables in /var/games/falbrik. It is installed
// set-user-id and set-group-id to an account of its own, which owns that
// folder and everything in it: every account on the machine shares the
// tables with no setup, and none can edit them, own a file there, or stop
// the keeper while it writes. It serves one request (keeper_request.h) and
// trusts nothing its caller gave it: after reading who the caller is, it
// becomes its own account wholly, then clears its environment, closes every
// descriptor but the standard three and refuses resource limits that could
// cut its work short.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "keeper/keeper_service.h"
#include "keeper/keeper_start.h"
#include "storage/app_folder.h"
#include "storage/keeper_request.h"
#include "storage/player_name.h"

#if defined(__SANITIZE_ADDRESS__)
// In the tests' sanitizer build: the leak check traces the process, which a
// set-user-id one forbids, and would fail every run.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
#endif

namespace {

using namespace falbrik;

// The whole of standard input, up to one byte more than a request with its
// record may hold, so that a longer one is told as such.
std::string RequestInput() {
  std::string input;
  static char buffer[64 * 1024];
  while (input.size() <= kMaxKeeperInputBytes) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    input.append(buffer, static_cast<std::size_t>(got));
  }
  return input;
}

int Answer(KeeperStatus status, const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  return static_cast<int>(status);
}

} // namespace

int main(int argc, char** argv) {
  const uid_t caller = ::getuid();
  // First, so that from here on the caller can neither signal the keeper
  // nor own what it makes.
  if (!BecomeOwnAccount())
    return Answer(KeeperStatus::Failed, "error: the score keeper could not take on its own account");
  ShieldFromCaller();
  if (::geteuid() == 0)
    return Answer(KeeperStatus::Failed,
                  "error: the score keeper does not run as root; it is installed set-user-id to an account of "
                  "its own");
  if (!KeepOnlyStandardDescriptors())
    return Answer(KeeperStatus::Failed, "error: a descriptor the score keeper inherited stayed open");
  ::clearenv();
  ::umask(022);
  // A limit on file size is refused below when it is too small; a write
  // past a smaller soft one then fails instead of killing the keeper.
  std::signal(SIGXFSZ, SIG_IGN);
  if (const std::string problem = LimitProblem(); !problem.empty())
    return Answer(KeeperStatus::Failed, "error: " + problem);

  std::string why;
  std::optional<KeeperRequest> request;
  if (argc > 1) {
    const std::vector<std::string_view> fields(argv + 1, argv + argc);
    request = ParseKeeperRequest(fields, why);
  } else {
    request = ParseKeeperInput(RequestInput(), why);
  }
  if (!request) return Answer(KeeperStatus::NotRead, "error: " + why);

  const KeeperClock now = [] {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  };
  const KeeperReply reply =
      Serve(*request, std::string(kSharedGamesFolder), {caller, AccountOf(caller)}, ConfiguredAdminNames(), now);
  return Answer(reply.status, reply.line);
}
