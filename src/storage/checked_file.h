#pragma once
// Every data file is reached through one checked descriptor. Its folder is
// opened once, the file in it with O_NOFOLLOW, and the descriptor is checked
// before anything is read from it or written through it; every later step
// (reading, locking, writing in place, making a temporary beside it and
// renaming that over it) works from those descriptors, so no name is
// resolved twice. In a folder that other accounts can write, whatever they
// put at a name (a link, a folder, a pipe, a second name of someone's file)
// is refused instead of being read or written through.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/descriptor.h"
#include "storage/file_result.h"

namespace falbrik {

// Who a data file is for.
// - Shared: the tables and their lock, shared by every account that plays
//   from the folder. A symbolic link at the name is followed when root, the
//   folder's owner or the player made it (the kernel's rule for sticky
//   folders). New ones take the folder's group, are group-writable when the
//   folder is, and are never writable by others, whatever the umask.
// - Private: a player's own file. It must belong to the player and lie in a
//   folder that no other account can write; a link is never followed. New
//   ones are readable and writable by the player alone.
// - Group: a file that any player of the folder may make, replace or
//   remove, in a folder that any of them may have made (the records kept
//   beside the tables). Made as Shared ones are, but a link at its name is
//   never followed (the folder's owner is only another player), and it is
//   replaced only by a rename: the new file keeps the old one's group and
//   mode, and is the writer's.
enum class Sharing { Private, Shared, Group };

enum class Opening {
  ReadOnly,   // read only
  ForWriting, // read and write where allowed, else read only (writable false)
  Creating,   // as ForWriting, creating an empty file when there is none
};

// How many links in a row a shared file's name is followed through.
inline constexpr int kMaxLinkHops = 8;

// A folder opened once.
class CheckedFolder {
public:
  // Opens the folder at `path` (following links in the path itself: the
  // folder is chosen by the player or the installation). Fails with the
  // reason when it is missing or not a folder.
  static FileResult Open(const std::string& path, CheckedFolder& out);
  // The folder named by `relative` (or an absolute path) seen from `base`.
  static FileResult OpenFrom(const CheckedFolder& base, const std::string& relative, CheckedFolder& out);
  // The folder `name` in `base`, opened without following a link at that
  // name. Done with `out` not opened when nothing is there, unless
  // `opening` is Creating: then a missing one is made, shared like `base`
  // (ShareLikeFolder), and synced into it. Refused when the name holds a
  // link, anything but a folder, or a folder that every account may write.
  static FileResult OpenInside(const CheckedFolder& base, std::string_view name, Opening opening, CheckedFolder& out);

  bool opened() const { return fd_.valid(); }

  int fd() const { return fd_.get(); }
  const struct stat& info() const { return info_; }
  const std::string& path() const { return path_; }
  // A second handle on the same folder.
  CheckedFolder Copy() const;
  // The path of an entry, for messages.
  std::string PathOf(std::string_view name) const;
  // Every entry's name but "." and "..", as the folder lists them now.
  std::vector<std::string> Names() const;
  // True when it belongs to the player and neither its group nor others
  // may write it: no other account can add, remove or rename its entries.
  bool PrivateToPlayer() const;

private:
  // Opens `path` seen from the folder descriptor `base`, shown as `shown`.
  static FileResult OpenAt(int base, const std::string& path, std::string shown, CheckedFolder& out);

  Descriptor fd_;
  struct stat info_ {};
  std::string path_;
};

struct CheckedFile {
  CheckedFolder folder; // where the file lives: a trusted link's target's folder
  std::string name;     // its name in that folder
  Descriptor fd;        // invalid while the file does not exist
  struct stat info {};  // of fd, when valid
  bool writable = false;
  // Why a file opened to be written was opened only for reading (EACCES,
  // EPERM, EROFS); 0 otherwise.
  int writeError = 0;

  bool exists() const { return fd.valid(); }
  // The reason it may not be written, as the failed open for writing gave it.
  FileResult NotWritable() const;
  std::string path() const { return folder.PathOf(name); }
};

// Opens the file at `path` as `sharing` says; a player's own file only in a
// folder that no other account can write. Done with `out.fd` invalid when
// the file does not exist (and `opening` does not create it); a failure says
// which file and why, in words fit to show the player.
FileResult OpenDataFile(const std::string& path, Sharing sharing, Opening opening, CheckedFile& out);

// Opens `name` in `folder`, as OpenDataFile does after opening and checking
// the folder: here a player's own file may be one left in a shared folder.
FileResult OpenDataFileIn(CheckedFolder folder, std::string name, Sharing sharing, Opening opening, CheckedFile& out);

// Where the symbolic link `name` in `folder` points, when it is trusted
// (made by root, the folder's owner or the player): `folder` becomes the
// target's folder and `name` its name there.
FileResult FollowTrustedLink(CheckedFolder& folder, std::string& name);

// Opens a player's own file for reading: Done with `out` not existing when
// there is none.
inline FileResult OpenOwnFile(const std::string& path, CheckedFile& out) {
  return OpenDataFile(path, Sharing::Private, Opening::ReadOnly, out);
}

// The whole of a player's own file; nothing when it is missing or refused.
std::optional<std::string> ReadOwnFile(const std::string& path);

// Removes a player's own file; a missing or refused one (another account's,
// a link) stays, and that is no failure.
void DeleteOwnFile(const std::string& path);

// Reads the first `limit` bytes of the open file `fd` from its start; false
// with errno set when a read fails.
bool ReadFrom(int fd, std::string& bytes, std::size_t limit);

// The file's first `limit` bytes, read through its descriptor from the start.
FileResult ReadContents(const CheckedFile& file, std::string& bytes, std::size_t limit);

// True while `name` in the file's folder is still the file that was checked:
// nobody has put anything else at the name since.
bool StillNamed(const CheckedFile& file);

// The effective user: the player, for whom files are checked.
uid_t PlayerAccount();

} // namespace falbrik
