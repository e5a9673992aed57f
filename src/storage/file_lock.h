#pragma once
// Whole-file locks that every copy of the program takes the same way.

#include <chrono>
#include <string>

#include "storage/file_result.h"

namespace falbrik {

enum class LockTry { Held, Busy, Failed };

// One try at an exclusive lock on the open file `fd`: an open-file-
// description lock (which reaches the server of an NFS or SMB folder) and an
// flock on top. A descriptor open for writing takes a write lock; a read-only
// one, which cannot, takes a read lock, which keeps every writing holder out,
// and its flock keeps the other read-only holders out. Busy while another
// copy holds it; Failed, with errno set, for anything else (an NFS folder
// turns flock into a record lock that needs write access).
LockTry TryLockWhole(int fd, bool writable);

// Lets go of both locks (closing the descriptor does too).
void UnlockWhole(int fd);

// Tries until the lock is had or `patience` runs out, sleeping a little
// between tries. The failure says why: held by another copy too long, or
// the lock cannot be taken at all, with advice.
FileResult WaitForLock(int fd, bool writable, const std::string& path, std::chrono::milliseconds patience);

// The failure for a lock that cannot be taken at all (errno `error`).
FileResult LockFailure(const std::string& path, int error);

} // namespace falbrik
