#pragma once
// The score keeper's folder, where the machine's tables live. The folder
// and everything the keeper trusts in it belong to the keeper's own
// account, so no player can put anything there, and no file that another
// account made is ever read: whatever sits at a name is checked through
// its descriptor (opened without following a link) before it is used. Its
// files are replaced only by a synced temporary renamed over them, under a
// lock that no other account may open.

#include <sys/stat.h>

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "storage/descriptor.h"
#include "storage/file_result.h"
#include "storage/table_record_names.h"

namespace falbrik {

// The names the keeper keeps in its folder; the sweep removes any other.
inline constexpr std::string_view kKeeperTablesName = "Falbrik.txt";
inline constexpr std::string_view kKeeperLockName = "Falbrik.txt.lock";
inline constexpr std::string_view kDealtSeedsName = "dealt-seeds";
inline constexpr std::string_view kNameOwnersName = "name-owners";
inline constexpr std::string_view kKeptRecordsName = kKeeperRecordsName;

// The modes the keeper gives its files: the tables and the kept records
// readable by every player's game, the lock, the dealt seeds and the
// names' owners for the keeper alone.
inline constexpr mode_t kKeeperTablesMode = 0644;
inline constexpr mode_t kKeeperLockMode = 0600;
inline constexpr mode_t kKeeperPrivateMode = 0600;
inline constexpr mode_t kKeptRecordsMode = 0755;
inline constexpr mode_t kKeptRecordMode = 0644;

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

  // Opens the folder `name` in this one as Open does, making it (`mode`)
  // when missing: the keeper's own, not reached through a link. The new
  // folder's name is synced into this one.
  FileResult OpenFolder(std::string_view name, mode_t mode, KeeperFolder& out) const;

  // Removes every entry but the keeper's own names, whoever made it and
  // whatever it is (a folder with all it holds, a link without following
  // it). The tables and the lock stay whatever they are (reading the tables
  // refuses what is not the keeper's); the dealt seeds and the names'
  // owners stay only as the keeper's own files, the kept records' folder
  // only as the keeper's own folder, and in it only the keeper's own files
  // under well-formed record names (stored_name.h). Nothing is opened
  // but the folders. Called with the lock held: no keeper is writing then,
  // so anything else is a leftover of a keeper that was cut short, or was
  // never ours.
  void Sweep() const;

  // The bytes of the file `name`, empty when there is none. Fails when the
  // name holds anything but the keeper's own regular file with one link
  // that neither group nor others may write, or when it cannot be read
  // whole. Without the lock, a file another keeper replaces meanwhile is
  // read whole, as it was or as it became.
  FileResult Read(std::string_view name, std::string& bytes);

  // Checks what stands at `name` as Read does, without reading it: before
  // a file is replaced unread.
  FileResult Examine(std::string_view name);

  // Replaces the file `name` with `bytes`: a temporary made with O_EXCL,
  // written, synced and given `mode`, renamed over the file only while the
  // name still holds what Read or Examine found there (or nothing, when
  // they found none), then the folder synced; a name neither read nor
  // examined is not replaced. On any failure before the rename the file
  // stays as it was.
  FileResult Replace(std::string_view name, std::string_view bytes, mode_t mode);

  // Removes the file `name`, then syncs the folder; no file there is no
  // failure.
  FileResult Remove(std::string_view name);

  // Every entry's name but "." and "..".
  std::vector<std::string> Names() const;

  // The tables: Read and Replace of kKeeperTablesName, in kKeeperTablesMode.
  FileResult ReadTables(std::string& bytes) { return Read(kKeeperTablesName, bytes); }
  FileResult WriteTables(std::string_view bytes) { return Replace(kKeeperTablesName, bytes, kKeeperTablesMode); }

  // The path of an entry, for messages.
  std::string PathOf(std::string_view name) const;
  const std::string& path() const { return path_; }

private:
  // Opens `name` and checks it as Read says; `file` stays invalid when
  // nothing is there. What was found is remembered for Replace.
  FileResult OpenChecked(std::string_view name, Descriptor& file, struct stat& info);

  Descriptor folder_;
  struct stat folderInfo_ {};
  std::string path_;
  Descriptor lock_;
  // What Read or Examine found at each name; st_ino 0 for nothing.
  std::map<std::string, struct stat, std::less<>> found_;
};

} // namespace falbrik
