/*
 * Answers one request: Serve opens the folder and passes it to a handler, which turns the outcome
 * into a status and one answer line. Deal and SetMessage keep the same order of lock, sweep, read,
 * change and write. The sweep relies on the lock, and the folder refuses to replace a name it has
 * not read or examined first. The lock belongs to the folder object in Serve, so it lasts until
 * Serve returns.
 */
#include "keeper/keeper_service.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "keeper/keeper_folder.h"
#include "keeper/proven_entry.h"
#include "storage/score_file.h"
#include "storage/score_lock.h"

namespace falbrik {

namespace {

KeeperReply Failed(const FileResult& result) { return {KeeperStatus::Failed, "error: " + result.reason()}; }

// From the kernel's generator, never the clock: a seed the caller could
// work out beforehand would let it plan the game's pieces.
FileResult DrawSeed(std::uint64_t& seed) {
  unsigned char bytes[sizeof seed];
  // A call may give fewer bytes than asked: after 3 of 8, the next asks for 5 at bytes + 3.
  for (std::size_t got = 0; got < sizeof bytes;) {
    const ssize_t drawn = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (drawn < 0 && errno == EINTR) continue;
    // A return of 0 sets no errno, so EIO is reported rather than a stale value.
    if (drawn <= 0)
      return FileResult::Failed("the score keeper could not draw a seed: " +
                                FileResult::FromErrno("getrandom", drawn < 0 ? errno : EIO).reason());
    got += static_cast<std::size_t>(drawn);
  }
  std::memcpy(&seed, bytes, sizeof seed);
  return FileResult::Done();
}

KeeperReply Deal(KeeperFolder& folder, std::uint32_t uid, const KeeperClock& now) {
  // Drawn before the lock: the generator may make a keeper wait at boot.
  std::uint64_t seed = 0;
  if (FileResult drawn = DrawSeed(seed); !drawn) return Failed(drawn);
  if (FileResult locked = folder.Lock(kScoreLockPatience); !locked) return Failed(locked);
  folder.Sweep();
  DealtSeeds dealt;
  if (FileResult read = ReadDealtSeeds(folder, dealt); !read) return Failed(read);
  dealt.Deal(uid, seed, now());
  // The seed is told only once it is stored, since a game played from an unstored one could not be
  // proven.
  if (FileResult written = WriteDealtSeeds(folder, dealt); !written) return Failed(written);
  return {KeeperStatus::Done, "ok seed " + std::to_string(seed)};
}

KeeperReply SetMessage(KeeperFolder& folder, const std::string& message) {
  if (FileResult locked = folder.Lock(kScoreLockPatience); !locked) return Failed(locked);
  folder.Sweep();
  std::string bytes;
  if (FileResult read = folder.ReadTables(bytes); !read) return Failed(read);
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  // The old message lands in motd and goes unused; the tables are written back with the new one.
  ParseScoresForResults(bytes, tables, motd);
  if (FileResult written = folder.WriteTables(ScoreFileBytes(tables, message)); !written) return Failed(written);
  return {KeeperStatus::Done, "ok"};
}

KeeperReply Prove(KeeperFolder& folder, const KeeperRequest& request, std::uint32_t uid, EpochTime now) {
  const ProvenEntry entry = EnterProvenRecord(folder, request.name, request.record, uid, now);
  // Looked at before `written`, so a refused record answers NotConfirmed, not Failed.
  if (!entry.refusal.empty()) return {KeeperStatus::NotConfirmed, "error: " + entry.refusal};
  if (!entry.written) return Failed(entry.written);
  // Entering both tables gives "ok score lines", entering neither plain "ok".
  return {KeeperStatus::Done,
          std::string("ok") + (entry.entered.score ? " score" : "") + (entry.entered.lines ? " lines" : "")};
}

} // namespace

KeeperReply Serve(const KeeperRequest& request, const std::string& folder, const KeeperCaller& caller,
                  const std::vector<std::string>& adminNames, const KeeperClock& now) {
  // Tested first, so a refused caller neither opens the folder nor waits for the lock.
  if (request.kind == KeeperRequest::Kind::Motd && !IsAdministrator(request.name, adminNames, caller.account))
    return {KeeperStatus::Failed, "error: only an administrator may set the message of the day"};
  KeeperFolder keeperFolder;
  if (FileResult opened = KeeperFolder::Open(folder, keeperFolder); !opened) return Failed(opened);
  switch (request.kind) {
  case KeeperRequest::Kind::Deal: return Deal(keeperFolder, caller.uid, now);
  // The time is read here, before any lock, whereas Deal takes the clock itself.
  case KeeperRequest::Kind::Prove: return Prove(keeperFolder, request, caller.uid, now());
  case KeeperRequest::Kind::Motd: return SetMessage(keeperFolder, request.motd);
  }
  return {KeeperStatus::NotRead, "error: the request is none of deal, prove and motd"};
}

} // namespace falbrik
