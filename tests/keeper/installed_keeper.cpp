/*
 * Installs the keeper in a private mount namespace, runs it as chosen accounts and checks what it
 * leaves in its folder. A run takes two forks: RunKeeper forks a caller that takes on the account,
 * and the caller forks the keeper, feeds it, may signal it and sends the result back through a
 * pipe as text. The suite's set-up must have succeeded before anything here runs the keeper;
 * ready_ carries that to each test, which is skipped otherwise.
 */
#include "keeper/installed_keeper.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "keeper/honest_record.h"
#include "keeper/stored_name.h"
#include "storage/keeper_request.h"
#include "storage/score_file.h"

namespace falbrik::testing {

namespace {

namespace fs = std::filesystem;

// The programs started here get a bare environment, without the leak
// suppressions of the tests' sanitizer run; their code is checked for leaks
// where it runs inside the test programs themselves.
char kNoLeakCheck[] = "ASAN_OPTIONS=detect_leaks=0";

bool BecomeInNoGroup(const Account& account) { return BecomeAccount(account, 022, ExtraGroups::None); }

// With the hard limit lowered too, a program without privilege cannot raise its soft limit again.
void SetBothLimits(int resource, rlim_t value) {
  const rlimit limit{value, value};
  ::setrlimit(resource, &limit);
}

// The keeper's child side: standard descriptors, limits, inherited
// descriptors, then the program.
[[noreturn]] void ExecKeeper(const KeeperRun& run, int in, int out) {
  ::dup2(in, STDIN_FILENO);
  ::dup2(out, STDOUT_FILENO);
  // These are opened without O_CLOEXEC so that they survive the exec, and before the limits below,
  // since a low descriptor limit would make the opens fail. A count of 6 gives three on the folder
  // and three on /dev/null.
  for (int k = 0; k < run.inheritedDescriptors; ++k) {
    // The tables as the caller may open them, and the folder itself.
    (void)::open(k % 2 == 0 ? kFolder.c_str() : "/dev/null", O_RDONLY);
  }
  if (run.descriptors) SetBothLimits(RLIMIT_NOFILE, *run.descriptors);
  if (run.cpuSeconds) SetBothLimits(RLIMIT_CPU, *run.cpuSeconds);
  if (run.fileSize) SetBothLimits(RLIMIT_FSIZE, *run.fileSize);
  std::vector<char*> argv{const_cast<char*>(kKeeper.c_str())};
  for (const std::string& argument : run.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The environment names the administrator's account whichever account is running the keeper.
  char claim[] = "NWUSERNAME=falbrikops";
  char* environment[] = {claim, kNoLeakCheck, nullptr};
  ::execve(kKeeper.c_str(), argv.data(), environment);
  ::_exit(127);
}

// True once the process runs as the keeper's account (its status says so
// to anyone).
bool WaitUntilItIsTheKeepers(pid_t keeper) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The first number on the status line is the real user id. Executing a set-user-id file changes
  // only the effective and saved ones, so this matches once the keeper has changed its real id as
  // well; from then on the caller's signals should be refused. The closing tab keeps a longer
  // number from matching.
  const std::string wanted = "Uid:\t" + std::to_string(kKeeperAccount.uid) + "\t";
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream status("/proc/" + std::to_string(keeper) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind(wanted, 0) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Delivery is -1 because 0 already means that no signal was tried and errno values are positive.
int TrySignal(pid_t keeper, int signal) { return ::kill(keeper, signal) == 0 ? -1 : errno; }

// Whether an inotify event is the one the interference waits for.
bool Awaited(const inotify_event& event, Interference interference) {
  if (interference == Interference::KillAtFirstFileMade) return (event.mask & IN_CREATE) != 0;
  // An event about the watched folder itself carries no name, so the length is tested before the
  // name is read.
  if (event.len == 0) return false;
  const std::string_view name = event.name;
  return name == "Falbrik.txt" || name == "dealt-seeds" || name == "name-owners";
}

// The caller's side, as the account: starts the keeper, interferes, and
// reports status, interference and answer on `report`.
[[noreturn]] void CallKeeper(const Account& account, const KeeperRun& run, int report) {
  if (!BecomeInNoGroup(account)) ::_exit(126);
  int in[2], out[2];
  // Close-on-exec leaves the keeper only its two dup2 copies. If it inherited in[1], it would hold
  // its own input open and never see the end of it.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) ::_exit(125);
  const bool watching =
      run.interference == Interference::KillAtFirstFileMade || run.interference == Interference::KillAtFirstFileChange;
  // The watch is in place before the fork, so even the keeper's first change in the folder is
  // seen.
  const int watch = watching ? ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK) : -1;
  if (watching) ::inotify_add_watch(watch, kFolder.c_str(), IN_CREATE | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE);
  const pid_t keeper = ::fork();
  if (keeper == 0) ExecKeeper(run, in[0], out[1]);
  ::close(in[0]);
  ::close(out[1]);
  int interfered = 0;
  // The request is held back until after the signal, so the keeper is still without its input when
  // the signal is tried. If the wait runs out, no signal is sent and the result stays 0.
  if (run.interference == Interference::StopWhileItReads || run.interference == Interference::KillWhileItReads) {
    if (WaitUntilItIsTheKeepers(keeper))
      interfered = TrySignal(keeper, run.interference == Interference::StopWhileItReads ? SIGSTOP : SIGKILL);
  }
  ::signal(SIGPIPE, SIG_IGN);
  // SIGPIPE is ignored so that a keeper that ends early shows as a failed write. That is set only
  // after the fork, because an ignored signal stays ignored across exec and the keeper would
  // inherit it.
  for (std::size_t sent = 0; sent < run.input.size();) {
    const ssize_t wrote = ::write(in[1], run.input.data() + sent, run.input.size() - sent);
    if (wrote <= 0) break; // the keeper stopped reading
    sent += static_cast<std::size_t>(wrote);
  }
  ::close(in[1]);
  int status = 0;
  for (;;) {
    if (::waitpid(keeper, &status, WNOHANG) == keeper) break;
    // With nothing to watch for, or once a signal has been tried, all that is left is to wait for
    // the keeper's end.
    if (!watching || interfered != 0) {
      ::waitpid(keeper, &status, 0);
      break;
    }
    pollfd ready{watch, POLLIN, 0};
    // The short timeout brings the loop back to waitpid, so a keeper that ends without an awaited
    // event is still noticed.
    if (::poll(&ready, 1, 5) <= 0) continue;
    alignas(inotify_event) char events[4096];
    const ssize_t got = ::read(watch, events, sizeof events);
    for (ssize_t at = 0; at < got && interfered == 0;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if (Awaited(*event, run.interference)) interfered = TrySignal(keeper, SIGKILL);
      // Events vary in length: "dealt-seeds" is padded to 16 bytes after a 16-byte header, so the
      // next event starts 32 bytes on.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  // The keeper has ended by now and its answer waits in the pipe, which relies on answers short
  // enough for the pipe to hold.
  std::string answer;
  char buffer[4096];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, static_cast<std::size_t>(got));
  const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ostringstream line;
  // The answer goes last because it may contain spaces and line breaks: status 0, a signal refused
  // with EPERM (1) and "ok" give "0 1 ok".
  line << exitStatus << ' ' << interfered << ' ' << answer;
  const std::string said = line.str();
  (void)!::write(report, said.data(), said.size());
  ::_exit(0);
}

} // namespace

KeeperOutcome RunKeeper(const Account& account, const KeeperRun& run) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return {};
  const pid_t caller = ::fork();
  if (caller == 0) CallKeeper(account, run, report[1]);
  ::close(report[1]);
  std::string said;
  char buffer[4096];
  // The read ends when the caller exits, as this process has closed its own write end and the
  // keeper's copy closes on exec.
  for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(got));
  ::close(report[0]);
  ::waitpid(caller, nullptr, 0);
  KeeperOutcome outcome;
  std::istringstream words(said);
  // If the caller gave up before reporting, there is nothing to parse and the outcome keeps its
  // defaults, status -1 and no signal.
  words >> outcome.status >> outcome.interfered;
  // Takes just the one separating space; reading the answer with >> would stop at its first blank.
  words.get();
  std::getline(words, outcome.answer, '\0');
  return outcome;
}

std::uint64_t DealAs(const Account& account) {
  const KeeperOutcome outcome = RunKeeper(account, {.input = "deal\n"});
  KeeperAnswer answer;
  std::string why;
  if (outcome.status != 0 || !ParseKeeperAnswer(outcome.answer, answer, why) || !answer.seed) {
    // ADD_FAILURE rather than an ASSERT, which cannot be used in a function that returns a value.
    ADD_FAILURE() << "no seed dealt: " << outcome.status << " " << outcome.answer;
    return 0;
  }
  return *answer.seed;
}

std::string ProveInput(const std::string& name, const GameRecord& record) {
  return KeeperInput({KeeperRequest::Kind::Prove, name, {}, GameRecordBytes(record)});
}

std::string HonestProof(const Account& account, const std::string& name) {
  // The keeper runs once here for the deal, so calling this already changes the folder.
  return ProveInput(name, HonestRecord({DealAs(account)}));
}

std::vector<std::string> FolderNames() {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code a missing folder gives an empty list instead of an exception.
  for (const auto& entry : fs::directory_iterator(kFolder, error)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

ScoreTables Tables() {
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(ReadFile(kTables), tables, motd);
  return tables;
}

std::vector<std::string> ScoreNames() {
  std::vector<std::string> names;
  for (const TableEntry& row : Tables().score) names.push_back(row.name);
  return names;
}

void InstalledKeeper::SetUpTestSuite() {
  // Every suite of the program shares the one namespace.
  static bool attempted = false;
  // The flag is set on the first call whatever follows, so a failed attempt is not repeated and
  // ready_ stays false.
  if (std::exchange(attempted, true) || ::geteuid() != 0) return;
  // One namespace for the whole program: the machine's /var/games and
  // account database stay untouched.
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
  fs::create_directories("/var/games");
  // The flags are 0, without MS_NOSUID, under which the keeper's set-id bits would have no effect.
  if (::mount("tmpfs", "/var/games", "tmpfs", 0, "size=128m,mode=755") != 0) return;
  const std::string passwd = accounts_.emplace().File("passwd");
  // The first added entry follows the copied text directly, so that text has to end in a line
  // break. The two player accounts get no entry.
  WriteFile(passwd, ReadFile("/etc/passwd") + "falbrik-scores:x:61050:61050::/nonexistent:/usr/sbin/nologin\n" +
                        "falbrikops:x:61052:61052::/nonexistent:/bin/false\n");
  ::chmod(passwd.c_str(), 0644);
  ready_ = ::mount(passwd.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) == 0;
}

void InstalledKeeper::SetUp() {
  if (::geteuid() != 0) GTEST_SKIP() << "the keeper's installation needs root (CI runs as root)";
  if (!ready_) GTEST_SKIP() << "no private mount namespace here";
  fs::remove_all(kFolder);
  fs::create_directories(kFolder);
  fs::create_directories("/var/games/bin");
  ASSERT_EQ(::chown(kFolder.c_str(), kKeeperAccount.uid, kKeeperAccount.gid), 0);
  ASSERT_EQ(::chmod(kFolder.c_str(), 0755), 0);
  if (!fs::exists(kKeeper)) {
    fs::copy_file(FALBRIK_KEEPER, kKeeper);
    ASSERT_EQ(::chown(kKeeper.c_str(), kKeeperAccount.uid, kKeeperAccount.gid), 0);
    // The mode is set after the owner because chown can clear the set-id bits.
    ASSERT_EQ(::chmod(kKeeper.c_str(), 06755), 0);
  }
}

void InstalledKeeper::ExpectTheFolderStaysTheKeepers(const std::string& after) {
  const std::vector<std::pair<std::string, mode_t>> keepersNames{{"Falbrik.txt", 0644},
                                                                 {"Falbrik.txt.lock", 0600},
                                                                 {"dealt-seeds", 0600},
                                                                 {"name-owners", 0600},
                                                                 {"records", 0755}};
  const auto expectOnlyTheKeepers = [&](const char* when) {
    const auto expectTheKeepers = [&](const std::string& path, mode_t mode) {
      // lstat judges a link itself and not its target, so a link under one of the keeper's names
      // fails on its mode.
      struct stat info {};
      ASSERT_EQ(::lstat(path.c_str(), &info), 0) << after << ", " << when << ": " << path;
      EXPECT_EQ(info.st_uid, kKeeperAccount.uid) << after << ", " << when << ": " << path << " is another's";
      EXPECT_EQ(info.st_mode & 07777, mode) << after << ", " << when << ": " << path;
    };
    for (const std::string& name : FolderNames()) {
      const auto known = std::ranges::find(keepersNames, name, &std::pair<std::string, mode_t>::first);
      if (known == keepersNames.end()) {
        ADD_FAILURE() << after << ", " << when << ": " << name << " lies in the keeper's folder";
        continue;
      }
      expectTheKeepers(kFolder + "/" + name, known->second);
    }
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(kRecords, error)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(ParseKeptRecordFileName(name)) << after << ", " << when << ": records/" << name;
      expectTheKeepers(entry.path().string(), 0644);
    }
  };
  expectOnlyTheKeepers("before another account's game");
  ++othersEntered_;
  // The number makes the name new on each call within a test, so an entry from an earlier call
  // cannot satisfy the search below.
  const std::string name = "OTHER" + std::to_string(othersEntered_);
  const KeeperOutcome other = RunKeeper(kOtherPlayer, {.input = HonestProof(kOtherPlayer, name)});
  EXPECT_EQ(other.status, 0) << after << ": " << other.answer;
  EXPECT_TRUE(other.answer.starts_with("ok")) << after << ": " << other.answer;
  // Only an answer that reports a score is looked up in the score table; another "ok" passes
  // without it.
  if (other.answer.starts_with("ok score")) {
    const std::vector<std::string> names = ScoreNames();
    EXPECT_NE(std::ranges::find(names, name), names.end()) << after;
  }
  expectOnlyTheKeepers("after another account's game");
  // The names' owners and the records' folder are not required here, only checked above when they
  // exist.
  for (const char* name : {"Falbrik.txt", "Falbrik.txt.lock", "dealt-seeds"})
    EXPECT_TRUE(fs::exists(kFolder + "/" + name)) << after << ": " << name << " is missing";
}

} // namespace falbrik::testing
