/*
 * Opens the path's folder, then follows the name link by link, updating folder and name together
 * until the entry is missing or is no link.
 */
#include "storage/tables_location.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#include "storage/file_io.h"

namespace falbrik {

FileResult LocateTables(const std::string& scorePath, CheckedFolder& folder, std::string& name) {
  if (FileResult opened = CheckedFolder::Open(FolderOf(scorePath), folder); !opened) return opened;
  name = NameOf(scorePath);
  // A chain of n links takes n + 1 looks, hence <=: kMaxLinkHops links still resolve.
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat entry {};
    if (::fstatat(folder.fd(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
      // A missing file succeeds: folder and name then say where it would lie.
      if (errno == ENOENT) return FileResult::Done();
      return FileResult::FromErrno(folder.PathOf(name), errno);
    }
    if (!S_ISLNK(entry.st_mode)) return FileResult::Done();
    if (FileResult followed = FollowTrustedLink(folder, name); !followed) return followed;
  }
  return FileResult::Failed(folder.PathOf(name) + ": too many symbolic links in a row.");
}

FileResult TablesInUse() { return FileResult::Failed("The high-score tables are in use by another copy of the game."); }

} // namespace falbrik
