/*
 * Opens data files and folders by descriptor and judges them by what fstat says of the object
 * actually opened. OpenDataFile opens and, for private files, tests the folder, then
 * OpenDataFileIn loops: OpenEntry tries the name, CheckOpened judges the result, and a link at a
 * shared name goes through FollowTrustedLink, which moves folder and name to its target for the
 * next try. The resulting CheckedFile is what reading, and the name check before a deletion, work
 * from. A missing file that was not to be created is a success without a descriptor, so callers
 * must also test exists().
 */
#include "storage/checked_file.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "storage/file_io.h"
#include "storage/replace_file.h"
#include "storage/shared_modes.h"

namespace falbrik {

namespace {

// A link is followed only when the player, root or the folder's owner made
// it: nobody else can make the player's copy write where the link points.
bool TrustedLinkOwner(uid_t owner, const CheckedFolder& folder) {
  return owner == 0 || owner == folder.info().st_uid || owner == PlayerAccount();
}

FileResult Refused(const std::string& path, std::string_view why) {
  return FileResult::Failed(path + ": " + std::string(why));
}

// The entry opened as `opening` asks; -1 with errno set when it cannot be.
// A symbolic link at the name fails with ELOOP. A file that may only be read
// is opened for reading, `writeError` keeping why it may not be written.
int OpenEntry(const CheckedFolder& folder, const std::string& name, Sharing sharing, Opening opening, bool& writable,
              int& writeError) {
  // O_NONBLOCK keeps the open from hanging on a pipe with no writer, so that CheckOpened gets to
  // refuse it; O_NOCTTY keeps a terminal from becoming the controlling one.
  constexpr int kAlways = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  writable = false;
  writeError = 0;
  if (opening == Opening::ReadOnly) return ::openat(folder.fd(), name.c_str(), O_RDONLY | kAlways);
  if (opening == Opening::Creating) {
    // O_EXCL tells a file made here from one already there, so only a new file has its sharing
    // set. A link at the name, even a dangling one, gives EEXIST, and the plain open below then
    // reports it as ELOOP.
    const int created = ::openat(folder.fd(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | kAlways, NewFileMode(sharing));
    if (created >= 0) {
      writable = true;
      if (sharing != Sharing::Private) ShareLikeFolder(created, folder.info());
      return created;
    }
    if (errno != EEXIST) return -1;
  }
  const int fd = ::openat(folder.fd(), name.c_str(), O_RDWR | kAlways);
  if (fd >= 0) {
    writable = true;
    return fd;
  }
  // Only a refusal of write access falls back to reading; ELOOP and ENOENT must reach the caller
  // unchanged, as it acts on them.
  if (errno != EACCES && errno != EROFS && errno != EPERM) return -1;
  // Saved before the second open, which may overwrite errno.
  writeError = errno;
  return ::openat(folder.fd(), name.c_str(), O_RDONLY | kAlways);
}

FileResult CheckOpened(const CheckedFile& file, Sharing sharing) {
  const std::string path = file.path();
  if (!S_ISREG(file.info.st_mode)) return Refused(path, "not a regular file; it is not used.");
  // The link count belongs to the file, so a second name in any folder of the file system shows
  // here.
  if (file.info.st_nlink > 1)
    return Refused(path, "the file has other names (hard links), which may be another account's files; "
                         "it is not used.");
  if (sharing == Sharing::Private && file.info.st_uid != PlayerAccount())
    return Refused(path, "this file belongs to another account, so it is not yours to use.");
  return FileResult::Done();
}

} // namespace

// Changes `folder` and `name` only once every check has passed. It resolves one link; if the
// target is a link too, the caller's next open finds that out.
FileResult FollowTrustedLink(CheckedFolder& folder, std::string& name) {
  const std::string path = folder.PathOf(name);
  struct stat link {};
  if (::fstatat(folder.fd(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0) return FileResult::FromErrno(path, errno);
  if (!TrustedLinkOwner(link.st_uid, folder))
    return Refused(path, "a symbolic link that another account made; it is not followed.");
  char target[PATH_MAX];
  const ssize_t length = ::readlinkat(folder.fd(), name.c_str(), target, sizeof target);
  // readlinkat cuts a long target short without an error and adds no terminator, so a completely
  // filled buffer counts as unreadable.
  if (length <= 0 || static_cast<std::size_t>(length) == sizeof target) return Refused(path, "an unreadable link.");
  const std::string to(target, static_cast<std::size_t>(length));
  const std::string targetName = NameOf(to);
  if (targetName.empty() || targetName == "." || targetName == "..")
    return Refused(path, "a link that does not name a file.");
  if (targetName.size() != to.size()) {
    CheckedFolder next;
    // The target without its name and the slash before it: "../data/scores" has 14 bytes and its
    // name 6, leaving the first 7, "../data". For "/scores" nothing would be left, so the root is
    // named outright. A target without a slash stays in the same folder.
    const std::string where =
        to.size() == targetName.size() + 1 ? "/" : to.substr(0, to.size() - targetName.size() - 1);
    if (FileResult opened = CheckedFolder::OpenFrom(folder, where, next); !opened) return opened;
    folder = std::move(next);
  }
  name = targetName;
  return FileResult::Done();
}

uid_t PlayerAccount() { return ::geteuid(); }

FileResult CheckedFile::NotWritable() const {
  // EACCES stands in when no open for writing was refused, as with a file opened ReadOnly.
  return FileResult::FromErrno(path(), writeError != 0 ? writeError : EACCES);
}

FileResult CheckedFolder::OpenAt(int base, const std::string& path, std::string shown, CheckedFolder& out) {
  Descriptor fd(::openat(base, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return FileResult::FromErrno(shown, errno);
  if (::fstat(fd.get(), &out.info_) != 0) return FileResult::FromErrno(shown, errno);
  out.fd_ = std::move(fd);
  out.path_ = std::move(shown);
  return FileResult::Done();
}

FileResult CheckedFolder::Open(const std::string& path, CheckedFolder& out) {
  return OpenAt(AT_FDCWD, path, path, out);
}

FileResult CheckedFolder::OpenFrom(const CheckedFolder& base, const std::string& relative, CheckedFolder& out) {
  const bool absolute = !relative.empty() && relative.front() == '/';
  // openat ignores the base descriptor for an absolute path, so the shown path leaves the base out
  // too.
  return OpenAt(base.fd(), relative, absolute ? relative : base.PathOf(relative), out);
}

FileResult CheckedFolder::OpenInside(const CheckedFolder& base, std::string_view name, Opening opening,
                                     CheckedFolder& out) {
  const std::string entry(name);
  const std::string shown = base.PathOf(name);
  // Emptied first, so that Done with nothing there leaves `out` unopened. `base` must therefore be
  // a different object from `out`.
  out = CheckedFolder();
  bool made = false;
  if (opening == Opening::Creating) {
    // The mode before sharing: whatever the umask leaves, never writable
    // by others.
    made = ::mkdirat(base.fd(), entry.c_str(), 0775) == 0;
    // EEXIST is no failure: another copy may have made the folder first, and the open below judges
    // whatever is there.
    if (!made && errno != EEXIST) return FileResult::FromErrno(shown, errno);
  }
  Descriptor fd(::openat(base.fd(), entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    if (errno == ENOENT && opening != Opening::Creating) return FileResult::Done();
    if (errno == ELOOP || errno == ENOTDIR)
      return Refused(shown, "not a folder (a symbolic link, or something else); it is not used.");
    return FileResult::FromErrno(shown, errno);
  }
  // Only a folder made here is changed. The fstat comes afterwards, so the mode tested and kept is
  // the one after sharing.
  if (made) ShareLikeFolder(fd.get(), base.info());
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return FileResult::FromErrno(shown, errno);
  // Anyone at all could put things in it, or take the player's out.
  if ((info.st_mode & S_IWOTH) != 0) return Refused(shown, "a folder that every account may write; it is not used.");
  // Syncing the parent makes the new entry itself durable; if that fails, `out` stays unopened
  // although the folder now exists.
  if (made)
    if (FileResult synced = SyncFolder(base); !synced) return synced;
  out.fd_ = std::move(fd);
  out.info_ = info;
  out.path_ = shown;
  return FileResult::Done();
}

CheckedFolder CheckedFolder::Copy() const {
  CheckedFolder copy;
  // If no descriptor can be had, the copy holds -1 and opened() is false. The stat data is carried
  // over as it was, not read again.
  copy.fd_ = Descriptor(::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0));
  copy.info_ = info_;
  copy.path_ = path_;
  return copy;
}

std::string CheckedFolder::PathOf(std::string_view name) const {
  std::string path = path_;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

std::vector<std::string> CheckedFolder::Names() const {
  std::vector<std::string> names;
  // The listing takes a descriptor of its own, so that this one stays.
  const int copy = ::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0);
  // Once fdopendir succeeds, closedir closes the copy; when it fails, the copy must be closed by
  // hand. Either failure gives an empty list, the same as an empty folder.
  DIR* listing = copy < 0 ? nullptr : ::fdopendir(copy);
  if (listing == nullptr) {
    if (copy >= 0) ::close(copy);
    return names;
  }
  // The copy shares its place in the listing with this descriptor.
  ::rewinddir(listing);
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(listing);
  return names;
}

bool CheckedFolder::PrivateToPlayer() const {
  // Judged by the owner and mode read when the folder was opened: 0755 passes, 0775 does not.
  return info_.st_uid == PlayerAccount() && (info_.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

FileResult OpenDataFile(const std::string& path, Sharing sharing, Opening opening, CheckedFile& out) {
  CheckedFolder folder;
  if (FileResult opened = CheckedFolder::Open(FolderOf(path), folder); !opened) return opened;
  if (sharing == Sharing::Private && !folder.PrivateToPlayer())
    return Refused(folder.path(), "other accounts can write this folder, so your own files are not kept there.");
  return OpenDataFileIn(std::move(folder), NameOf(path), sharing, opening, out);
}

FileResult OpenDataFileIn(CheckedFolder folder, std::string name, Sharing sharing, Opening opening, CheckedFile& out) {
  // Each pass opens one name. Passes 0 to 7 may each follow a link, so a chain of eight is
  // accepted and a ninth link is refused.
  for (int hop = 0;; ++hop) {
    bool writable = false;
    int writeError = 0;
    Descriptor fd(OpenEntry(folder, name, sharing, opening, writable, writeError));
    if (fd.valid()) {
      // Folder and name are stored before the checks, because out.path() builds the failure
      // messages from them.
      out.folder = std::move(folder);
      out.name = std::move(name);
      out.writable = writable;
      out.writeError = writeError;
      if (::fstat(fd.get(), &out.info) != 0) return FileResult::FromErrno(out.path(), errno);
      out.fd = std::move(fd);
      if (FileResult checked = CheckOpened(out, sharing); !checked) {
        // Closed so that exists() is false after a refusal and the file cannot be read through
        // `out`.
        out.fd.Close();
        return checked;
      }
      return FileResult::Done();
    }
    // Kept at once, since later calls may change errno.
    const int error = errno;
    if (error == ENOENT && opening != Opening::Creating) {
      out.folder = std::move(folder);
      out.name = std::move(name);
      out.writable = false;
      out.writeError = 0;
      out.fd.Close();
      return FileResult::Done();
    }
    if (error != ELOOP) return FileResult::FromErrno(folder.PathOf(name), error);
    if (sharing == Sharing::Private)
      return Refused(folder.PathOf(name), "a symbolic link, not your own file; it is not followed.");
    if (sharing == Sharing::Group) return Refused(folder.PathOf(name), "a symbolic link; it is not followed.");
    if (hop == kMaxLinkHops) return Refused(folder.PathOf(name), "too many symbolic links in a row.");
    if (FileResult followed = FollowTrustedLink(folder, name); !followed) return followed;
  }
}

bool ReadFrom(int fd, std::string& bytes, std::size_t limit) {
  bytes.clear();
  char buffer[65536];
  while (bytes.size() < limit) {
    const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
    // pread takes the offset from the bytes gathered so far and leaves the descriptor's own
    // position alone. With a limit of 100000 the first read asks for 65536 bytes, and after a full
    // one the next asks for 34464.
    const ssize_t got = ::pread(fd, buffer, wanted, static_cast<off_t>(bytes.size()));
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

FileResult ReadContents(const CheckedFile& file, std::string& bytes, std::size_t limit) {
  // A missing file reads as empty and succeeds; a caller that must tell it from an empty file asks
  // exists(), as ReadOwnFile does.
  bytes.clear();
  if (file.exists() && !ReadFrom(file.fd.get(), bytes, limit)) return FileResult::FromErrno(file.path(), errno);
  return FileResult::Done();
}

std::optional<std::string> ReadOwnFile(const std::string& path) {
  CheckedFile file;
  std::string bytes;
  if (!OpenOwnFile(path, file) || !file.exists() || !ReadContents(file, bytes, kMaxDataFileBytes)) return std::nullopt;
  return bytes;
}

bool StillNamed(const CheckedFile& file) {
  struct stat now {};
  if (::fstatat(file.folder.fd(), file.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return false;
  // An inode number is unique only within its device, so both are compared. The file's open
  // descriptor keeps the number from being reused meanwhile.
  return now.st_dev == file.info.st_dev && now.st_ino == file.info.st_ino;
}

void DeleteOwnFile(const std::string& path) {
  // Only a file that is the player's own goes: never another account's, or
  // whatever a link would lead to.
  CheckedFile file;
  // unlinkat removes whatever holds the name, not the open file, so StillNamed is asked last,
  // right before it.
  if (OpenOwnFile(path, file) && file.exists() && StillNamed(file)) ::unlinkat(file.folder.fd(), file.name.c_str(), 0);
}

} // namespace falbrik
