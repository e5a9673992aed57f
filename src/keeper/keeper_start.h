#pragma once
// What the score keeper does before it trusts anything: it takes on its own
// account, so that the account that ran it can no longer signal, trace or
// limit it, nor own anything it makes, and it drops or refuses what it
// inherited from that account (signals, scheduling, descriptors, resource
// limits).

#include <sys/resource.h>

#include <string>
#include <vector>

namespace falbrik {

// Makes the real, effective and saved group ids, then the user ids, the
// effective ones the program started with: the account it is installed
// set-user-id and set-group-id to. False when the kernel refuses, or any id
// is left another's afterwards.
bool BecomeOwnAccount();

// Ignores the terminal's signals and SIGPIPE, makes the process not
// dumpable, and leaves an idle scheduling policy or an idle I/O class the
// caller gave it where the kernel allows, so that a caller cannot make the
// keeper crawl while it holds the tables' lock.
void ShieldFromCaller();

// Opens /dev/null at a standard descriptor the caller closed (so that no
// file the keeper opens can take its place) and closes every other
// descriptor. False when one stays open.
bool KeepOnlyStandardDescriptors();

// The descriptors above the standard three that this process has open.
std::vector<int> OpenDescriptorsAboveStandard();

// A resource limit the keeper needs room under, and the least that room is.
struct LimitNeed {
  int resource;     // RLIMIT_…
  rlim_t least;     // in the limit's own unit
  const char* what; // for the refusal: "descriptors", "file size", …
};

// The limits the keeper checks: descriptors, file size, CPU time and
// address space.
const std::vector<LimitNeed>& KeeperLimitNeeds();

// Why a hard limit of `hard` cuts short work that needs `need`, or nothing.
std::string LimitTooSmall(const LimitNeed& need, rlim_t hard);

// Raises each soft limit the keeper checks to its hard one, and says why
// a hard one is too small; empty when every one leaves room.
std::string LimitProblem();

} // namespace falbrik
