// A score keeper that takes its time. Installed set-user-id to an account
// of its own, it takes that account's ids first, as the real keeper does, so
// its caller can neither stop nor kill it. It reads the request, then waits
// until nobody listens for its answer any more (its caller has ended), at
// most 20 s, and leaves one word in the machine's tables' folder, its own:
// "unheard" when its caller went without waiting for the answer, "waited"
// when its caller was still waiting for it.
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

int main() {
  const uid_t self = ::geteuid();
  const gid_t group = ::getegid();
  if (::setresgid(group, group, group) != 0 || ::setresuid(self, self, self) != 0) return 1;
  ::signal(SIGPIPE, SIG_IGN);
  char buffer[4096];
  while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {}
  // A pipe whose reader has closed it reports an error on the writer's end.
  bool unheard = false;
  for (int tick = 0; tick < 400 && !unheard; ++tick) {
    pollfd answer{STDOUT_FILENO, 0, 0};
    unheard = ::poll(&answer, 1, 50) > 0 && (answer.revents & (POLLERR | POLLHUP)) != 0;
  }
  if (std::FILE* word = std::fopen("/var/games/falbrik/word", "w")) {
    std::fputs(unheard ? "unheard\n" : "waited\n", word);
    std::fclose(word);
  }
  std::puts("ok");
  return 0;
}
