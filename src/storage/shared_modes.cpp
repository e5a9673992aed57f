#include "storage/shared_modes.h"

#include <unistd.h>

namespace falbrik {

mode_t NewFileMode(Sharing sharing) { return sharing == Sharing::Private ? 0600 : 0664; }

void ShareLikeFolder(int fd, const struct stat& folder) {
  struct stat file {};
  if (::fstat(fd, &file) != 0) return;
  if (file.st_gid != folder.st_gid && ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid) != 0) {
    ::fchmod(fd, file.st_mode & 07777 & ~S_IWOTH);
    return;
  }
  mode_t mode = file.st_mode & 07777 & ~S_IWOTH;
  if ((folder.st_mode & S_IWGRP) != 0) mode |= S_IRGRP | S_IWGRP | (S_ISDIR(file.st_mode) ? S_IXGRP : 0);
  if (mode != (file.st_mode & 07777)) ::fchmod(fd, mode);
}

bool TakeOverAccess(int fd, const struct stat& old, Sharing sharing) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  // A group's file is whoever wrote it last; any player of the group may
  // replace it again, as the folder lets them.
  const bool keepsOwner = sharing != Sharing::Group && now.st_uid != old.st_uid;
  if (keepsOwner || now.st_gid != old.st_gid) {
    const uid_t owner = keepsOwner ? old.st_uid : static_cast<uid_t>(-1);
    if (::fchown(fd, owner, old.st_gid) != 0) return false;
  }
  mode_t mode = old.st_mode & 07777;
  if (sharing != Sharing::Private) mode &= ~S_IWOTH;
  // Any player of a group may have made the old file: its set-id and sticky
  // bits are nobody's to pass on, and a record kept for watching stays
  // readable by the group.
  if (sharing == Sharing::Group) mode = (mode & ~07000) | S_IRUSR | S_IWUSR | S_IRGRP;
  // After fchown, which may clear the set-id bits.
  return ::fchmod(fd, mode) == 0;
}

} // namespace falbrik
