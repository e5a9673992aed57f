// The score keeper's whole service over any request, any tables and any
// state of its folder: the input is a state byte, then a request line, a
// NUL byte and the bytes at the tables' name. The state byte says what
// stands at the tables' and the lock's names (the keeper's own file, a
// link, a second name, a file others may write, a folder, a pipe), what
// else lies in the folder, and whether the caller is an administrator.
// Whatever it is given, the keeper answers "ok…" or "error: …"; after "ok"
// the folder holds only whole tables of its own and its lock; after an
// error the tables' name holds what it held before.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "keeper/keeper_service.h"
#include "storage/keeper_request.h"
#include "storage/score_file.h"

namespace {

namespace fs = std::filesystem;

// One scratch folder for the process, emptied before each input; in memory
// where the machine has a place for it.
const std::string& Folder() {
  // Never freed: the removal at exit still needs it after statics are gone.
  static const std::string* folder = [] {
    std::string pattern = (fs::exists("/dev/shm") ? std::string("/dev/shm") : fs::temp_directory_path().string()) +
                          "/falbrik-keeper-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    ::chmod(pattern.c_str(), 0755);
    std::atexit([] { fs::remove_all(Folder()); });
    return new std::string(pattern);
  }();
  return *folder;
}

void Write(const std::string& path, std::string_view bytes, mode_t mode = 0644) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
  if (fd < 0) return;
  (void)!::write(fd, bytes.data(), bytes.size());
  ::fchmod(fd, mode);
  ::close(fd);
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What stands at a name: nothing, the keeper's own file, or one it must
// not trust.
enum class AtName { Nothing, Own, Link, SecondName, OthersMayWrite, Folder, Pipe };

void Place(const std::string& path, AtName what, std::string_view bytes) {
  const std::string elsewhere = Folder() + "/elsewhere";
  switch (what) {
  case AtName::Nothing: break;
  case AtName::Own: Write(path, bytes); break;
  case AtName::Link:
    Write(elsewhere, bytes);
    fs::create_symlink(elsewhere, path);
    break;
  case AtName::SecondName:
    Write(elsewhere, bytes);
    fs::create_hard_link(elsewhere, path);
    break;
  case AtName::OthersMayWrite: Write(path, bytes, 0666); break;
  case AtName::Folder: fs::create_directory(path); break;
  case AtName::Pipe: ::mkfifo(path.c_str(), 0644); break;
  }
}

// What the tables' name holds, to compare before and after.
std::string Standing(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "nothing";
  return std::to_string(info.st_ino) + ":" + std::to_string(info.st_mode) + ":" +
         (S_ISREG(info.st_mode) ? Read(path) : std::string());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace falbrik;
  if (size == 0) return 0;
  const std::uint8_t state = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = std::min(input.find('\0'), input.size());
  std::string why;
  const auto request = ParseKeeperLine(input.substr(0, split), why);
  if (!request) return 0;
  const std::string_view tablesBytes = split < input.size() ? input.substr(split + 1) : std::string_view();

  const std::string& folder = Folder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  const std::string tables = folder + "/Falbrik.txt";
  const std::string lock = folder + "/Falbrik.txt.lock";
  Place(tables, static_cast<AtName>(state % 7), tablesBytes);
  Place(lock, static_cast<AtName>((state / 7) % 3), "");
  if ((state & 0x40) != 0) {
    Write(folder + "/Falbrik.txt.tmp12345.0", "half");
    fs::create_directories(folder + "/junk/deeper");
  }
  const std::string before = Standing(tables);

  OsAccount caller;
  caller.loginName = (state & 0x80) != 0 ? "falbrikops" : "ann";
  const KeeperReply reply = Serve(*request, folder, caller, {"falbrikops"});

  if (reply.line != "ok" && !reply.line.starts_with("ok ") && !reply.line.starts_with("error: ")) std::abort();
  if ((reply.status == 0) != reply.line.starts_with("ok")) std::abort();
  if (reply.status != 0) {
    if (Standing(tables) != before) std::abort();
    return 0;
  }
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != "Falbrik.txt" && name != "Falbrik.txt.lock") std::abort();
  }
  if (fs::exists(tables)) {
    struct stat info {};
    if (::lstat(tables.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 07777) != 0644) std::abort();
    if (Standing(tables) != before && !ScoreFileComplete(Read(tables))) std::abort();
  }
  return 0;
}
