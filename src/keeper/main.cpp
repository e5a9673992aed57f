// falbrik-scores, the score keeper. Installed set-group-id games beside the
// game, it is the one program that writes the machine's shared tables in
// /var/games/falbrik, a folder players cannot write themselves: every
// account shares the tables with no setup, and none can edit them by hand.
// It holds the privilege for one request (keeper_request.h) and trusts
// nothing it inherits: its environment is cleared, its umask set, every
// descriptor but the standard three closed, and the folder is found by its
// fixed path and checked before anything in it is touched.
#include <grp.h>
#include <linux/close_range.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "keeper/keeper_service.h"
#include "storage/app_folder.h"
#include "storage/file_io.h"
#include "storage/score_file.h"

#if defined(__SANITIZE_ADDRESS__)
// In the tests' sanitizer build: the leak check traces the process, which a
// set-group-id one forbids, and would fail every run.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
#endif

namespace {

using namespace falbrik;

constexpr int kMalformed = 2;

void CloseInheritedDescriptors() {
  if (::syscall(SYS_close_range, 3U, ~0U, 0U) == 0) return;
  for (int fd = 3; fd < 1024; ++fd) ::close(fd);
}

bool RoomToWrite() {
  rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  return limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= kMaxDataFileBytes;
}

// The whole of standard input, up to one byte more than a request may
// hold, so that a longer one is told as such.
std::string RequestInput() {
  std::string input;
  char buffer[1024];
  while (input.size() <= kMaxRequestBytes) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) break;
    input.append(buffer, static_cast<std::size_t>(got));
  }
  return input;
}

// Why the tables' folder is not the installation's: a folder, not a link,
// belonging to root and to group games. Empty when it is.
std::string FolderProblem(const std::string& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return folder + " is missing";
  const group* games = ::getgrnam("games");
  if (!S_ISDIR(info.st_mode) || info.st_uid != 0 || games == nullptr || info.st_gid != games->gr_gid)
    return folder + " is not the installation's folder (a folder of root and group games)";
  return {};
}

int Answer(int status, const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  return status;
}

} // namespace

int main(int argc, char** argv) {
  ::clearenv();
  ::umask(002);
  CloseInheritedDescriptors();
  // A file size limit set by the caller would cut a write short on purpose:
  // the keeper raises it as far as it may and refuses to work under one
  // that could cut its tables.
  std::signal(SIGXFSZ, SIG_IGN);
  if (!RoomToWrite()) return Answer(1, "error: a file size limit too small for the tables is set");

  std::string why;
  std::optional<KeeperRequest> request;
  if (argc > 1) {
    const std::vector<std::string_view> fields(argv + 1, argv + argc);
    request = ParseKeeperRequest(fields, why);
  } else {
    request = ParseKeeperLine(RequestInput(), why);
  }
  if (!request) return Answer(kMalformed, "error: " + why);

  const std::string folder(kSharedGamesFolder);
  if (const std::string problem = FolderProblem(folder); !problem.empty()) return Answer(1, "error: " + problem);
  RemoveStaleTemporaries(folder, {std::string(kScoreFileName), {}, {}});
  const KeeperReply reply = Serve(*request, folder, CurrentAccount(), ConfiguredAdminNames());
  return Answer(reply.status, reply.line);
}
