// The score keeper's whole service over any request, any tables and any
// state of its folder: the input is two state bytes, then the keeper's
// input (a request line, and for "prove" the record after it), a NUL byte
// and the bytes at the tables' name. The first state byte says what stands
// at the tables' and the lock's names (the keeper's own file, a link, a
// second name, a file others may write, a folder, a pipe), what else lies
// in the folder, and whether the caller is an administrator; the second
// what stands at the dealt seeds' name and to whom the record's seeds were
// dealt (the caller, another account, nobody), how long ago, and whether
// another account owns the name. Whatever it is given, the keeper answers
// "ok…" or "error: …" with the status that goes with it. After an error the
// tables' name holds what it held before. After "ok" the folder holds only
// the keeper's own names and whole tables of its own (a deal leaves the
// tables' name as it was); a proof's game is one the proof's checks
// confirm, its seeds are used and the tables hold its replayed score
// wherever the answer says it entered.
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
#include <variant>
#include <vector>

#include "headless/record_play.h"
#include "keeper/dealt_seeds.h"
#include "keeper/keeper_service.h"
#include "keeper/name_owners.h"
#include "keeper/record_proof.h"
#include "keeper/stored_name.h"
#include "storage/game_record.h"
#include "storage/record_writer.h"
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

constexpr std::uint32_t kCaller = 61001;
constexpr std::uint32_t kAnother = 61002;
const falbrik::EpochTime kNow{std::chrono::milliseconds(1'700'000'000'000)};

// The seeds the harness deals for the record, as the second state byte says.
falbrik::DealtSeeds DealFor(const falbrik::KeeperRequest& request, std::uint8_t seeds) {
  using namespace falbrik;
  DealtSeeds dealt;
  if (request.kind != KeeperRequest::Kind::Prove) return dealt;
  const auto record = ReadGameRecord(request.record);
  if (!std::holds_alternative<GameRecord>(record)) return dealt;
  const std::uint32_t to = (seeds & 0x03) == 2 ? kAnother : kCaller;
  const EpochTime at = kNow - ((seeds & 0x04) != 0 ? std::chrono::milliseconds(0) : std::chrono::hours(1));
  if ((seeds & 0x03) != 0)
    for (const RecordPart& part : std::get<GameRecord>(record).parts) dealt.Deal(to, part.seed, at);
  return dealt;
}

// The tables as the results screen reads them.
falbrik::ScoreTables TablesOf(const std::string& path) {
  falbrik::ScoreTables tables = falbrik::ScoreTables::ResultsDesign();
  std::string motd;
  falbrik::ParseScoresForResults(Read(path), tables, motd);
  return tables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace falbrik;
  if (size < 2) return 0;
  const std::uint8_t state = data[0];
  const std::uint8_t seedState = data[1];
  const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t split = std::min(input.find('\0'), input.size());
  std::string why;
  const auto request = ParseKeeperInput(input.substr(0, split), why);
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
    fs::create_directories(folder + "/records");
    Write(folder + "/records/notes.txt", "x");
  }
  const DealtSeeds dealt = DealFor(*request, seedState);
  const AtName seedsAt[] = {AtName::Own, AtName::Own, AtName::Link, AtName::OthersMayWrite};
  Place(folder + "/dealt-seeds", seedsAt[(seedState >> 3) & 0x03], dealt.Bytes());
  if ((seedState & 0x20) != 0) {
    NameOwners owners;
    owners.Claim(kAnother, request->name, {});
    Write(folder + "/name-owners", owners.Bytes(), 0600);
  }
  const std::string before = Standing(tables);

  OsAccount caller;
  caller.loginName = (state & 0x80) != 0 ? "falbrikops" : "ann";
  const KeeperReply reply = Serve(*request, folder, {kCaller, caller}, {"falbrikops"}, [] { return kNow; });

  const bool ok = reply.line == "ok" || reply.line.starts_with("ok ");
  if (!ok && !reply.line.starts_with("error: ")) std::abort();
  if ((reply.status == KeeperStatus::Done) != ok) std::abort();
  if (reply.status == KeeperStatus::NotRead) std::abort();
  if (reply.status == KeeperStatus::NotConfirmed && request->kind != KeeperRequest::Kind::Prove) std::abort();
  if (!ok) {
    if (Standing(tables) != before) std::abort();
    return 0;
  }
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != "Falbrik.txt" && name != "Falbrik.txt.lock" && name != "dealt-seeds" && name != "name-owners" &&
        name != "records")
      std::abort();
  }
  // A deal needs the tables no more than it may touch them: whatever stood
  // at their name stands.
  if (request->kind == KeeperRequest::Kind::Deal && Standing(tables) != before) std::abort();
  if (request->kind != KeeperRequest::Kind::Deal && fs::exists(tables)) {
    struct stat info {};
    if (::lstat(tables.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 07777) != 0644) std::abort();
    if (Standing(tables) != before && !ScoreFileComplete(Read(tables))) std::abort();
  }
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder + "/records", error))
    if (!ParseKeptRecordFileName(entry.path().filename().string())) std::abort();
  if (request->kind != KeeperRequest::Kind::Prove) return 0;

  // Nothing the caller said enters: only a game the proof's own checks
  // confirm, with the figures its replay gives.
  const auto read = ReadGameRecord(request->record);
  if (!std::holds_alternative<GameRecord>(read)) std::abort();
  const GameRecord& record = std::get<GameRecord>(read);
  const auto confirmed = ConfirmRecord(record, PlayRecord(record), kCaller, dealt, kNow);
  if (!std::holds_alternative<GameResult>(confirmed)) std::abort();
  const auto left = DealtSeeds::Parse(Read(folder + "/dealt-seeds"));
  if (!std::holds_alternative<DealtSeeds>(left)) std::abort();
  for (const RecordPart& part : record.parts)
    if (std::get<DealtSeeds>(left).Find(kCaller, part.seed)) std::abort();
  const ScoreTables after = TablesOf(tables);
  const std::string name = RecordText(request->name);
  const auto standsWith = [&](const RankedTable& table, double figure) {
    return std::any_of(table.begin(), table.end(),
                       [&](const TableEntry& row) { return row.name == name && row.value == figure; });
  };
  if (reply.line.find(" score") != std::string::npos && !standsWith(after.score, std::get<GameResult>(confirmed).score))
    std::abort();
  if (reply.line.find(" lines") != std::string::npos && !standsWith(after.lines, std::get<GameResult>(confirmed).lines))
    std::abort();
  return 0;
}
