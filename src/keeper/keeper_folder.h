#pragma once
// The score keeper's folder, where the machine's tables live. The folder
// and everything the keeper trusts in it belong to the keeper's own
// account, so no player can put anything there, and no file that another
// account made is ever read: whatever sits at a name is checked through
// its descriptor (opened without following a link) before it is used. The
// tables are replaced only by a synced temporary renamed over them, under a
// lock that no other account may open.

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <string_view>

#include "storage/descriptor.h"
#include "storage/file_result.h"

namespace falbrik {

// The names the keeper keeps in its folder; the sweep removes any other.
inline constexpr std::string_view kKeeperTablesName = "Falbrik.txt";
inline constexpr std::string_view kKeeperLockName = "Falbrik.txt.lock";

// The modes the keeper gives its files: the tables readable by every
// player's game, the lock for the keeper alone.
inline constexpr mode_t kKeeperTablesMode = 0644;
inline constexpr mode_t kKeeperLockMode = 0600;

class KeeperFolder {
public:
  // Opens the folder at `path`, not through a link at its last name, and
  // checks that it is the keeper's own: a folder of this process's
  // effective user that neither its group nor others may write.
  static FileResult Open(const std::string& path, KeeperFolder& out);

  // Takes the keeper's lock, waiting at most `patience` for another keeper
  // to let go; the lock file is made (kKeeperLockMode) when missing. Fails,
  // and says why, for anything but the keeper's own regular file at the
  // lock's name, and for any failure to lock but "held by another keeper".
  // The lock lasts as long as this object.
  FileResult Lock(std::chrono::milliseconds patience);

  // Removes every entry but the tables and the lock, whoever made it and
  // whatever it is (a folder with all it holds, a link without following
  // it). Called with the lock held: no keeper is writing then, so anything
  // else is a leftover of a keeper that was cut short, or was never ours.
  void Sweep() const;

  // The tables' bytes, empty when there is no file. Fails when the name
  // holds anything but the keeper's own regular file with one link that
  // neither group nor others may write, or when it cannot be read whole.
  FileResult ReadTables(std::string& bytes);

  // Replaces the tables with `bytes`: a temporary made with O_EXCL, written,
  // synced and given kKeeperTablesMode, renamed over the tables only while
  // the name still holds what ReadTables read (or nothing, when it read
  // none), then the folder synced. On any failure before the rename the
  // tables stay as they were.
  FileResult WriteTables(std::string_view bytes);

  const std::string& path() const { return path_; }

private:
  std::string PathOf(std::string_view name) const;

  Descriptor folder_;
  struct stat folderInfo_ {};
  std::string path_;
  Descriptor lock_;
  bool tablesRead_ = false;
  struct stat tables_ {}; // of the file ReadTables read; st_ino 0 for none
};

} // namespace falbrik
