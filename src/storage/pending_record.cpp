/*
 * Keeps one game record in a player's file until the score keeper has dealt with it. Keeping and
 * forgetting both take the file's lock before reading what it holds, so that the decision and the
 * change rest on the same contents. Keeping compares scores, while forgetting compares whole
 * records.
 */
#include "storage/pending_record.h"

#include <unistd.h>

#include <cerrno>

#include "storage/app_folder.h"
#include "storage/checked_file.h"
#include "storage/replace_file.h"

namespace falbrik {

namespace {

// The record the open file holds; Done with nothing for an empty file.
FileResult ReadHeld(const CheckedFile& file, std::optional<GameRecord>& held) {
  held.reset();
  std::string bytes;
  // One byte more than the largest record is allowed for, so that a file over the limit can be
  // told from one that just fits.
  if (FileResult read = ReadContents(file, bytes, kMaxGameRecordBytes + 1); !read) return read;
  if (bytes.empty()) return FileResult::Done();
  auto read = ReadGameRecord(bytes);
  if (GameRecord* record = std::get_if<GameRecord>(&read)) {
    held = std::move(*record);
    return FileResult::Done();
  }
  return FileResult::Failed(file.path() + ": the file does not hold a kept game record (" +
                            std::get<std::string>(read) + "); it is left as it is.");
}

} // namespace

std::string PendingRecordPath(std::string_view playerName) {
  return PlayerFilePath(playerName, kPendingRecordExtension);
}

FileResult ReadPendingRecord(const std::string& path, std::optional<GameRecord>& kept) {
  kept.reset();
  CheckedFile file;
  if (FileResult opened = OpenOwnFile(path, file); !opened) return opened;
  if (!file.exists()) return FileResult::Done();
  return ReadHeld(file, kept);
}

// On equal scores the held record stays: with 5000 held, a new 5000 writes nothing and 5001
// replaces it.
FileResult KeepPendingRecord(const std::string& path, const GameRecord& record, const PendingResult& result,
                             const RecordScore& scoreOf) {
  if (!WorthKeeping(result)) return FileResult::Done();
  CheckedFile file;
  if (FileResult opened = OpenOwnFileLocked(path, file); !opened) return opened;
  std::optional<GameRecord> held;
  // A record that does not read is no game of the player's to keep.
  if (ReadHeld(file, held) && held && scoreOf(*held) >= result.score) return FileResult::Done();
  return ReplaceContents(file, GameRecordBytes(record), Sharing::Private);
}

FileResult ForgetPendingRecord(const std::string& path, const GameRecord& done) {
  CheckedFile file;
  // The unlocked opening settles the case of no file first, as success; only an existing file is
  // opened again under the lock.
  if (FileResult opened = OpenOwnFile(path, file); !opened || !file.exists()) return opened;
  if (FileResult locked = OpenOwnFileLocked(path, file); !locked) return locked;
  std::optional<GameRecord> held;
  if (FileResult read = ReadHeld(file, held); !read) return read;
  // An empty file holds no record, so it passes this test and is removed as well.
  if (held && *held != done) return FileResult::Done();
  if (StillNamed(file) && ::unlinkat(file.folder.fd(), file.name.c_str(), 0) != 0)
    return FileResult::FromErrno(path, errno);
  return FileResult::Done();
}

} // namespace falbrik
