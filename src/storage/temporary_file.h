#pragma once
// The temporary file that a replacement is written to before it is renamed
// over the file it replaces.

#include <string>
#include <string_view>
#include <sys/types.h>

#include "storage/descriptor.h"

namespace falbrik {

// Writes all of `bytes` at the start of the open file `fd`; false with errno
// set when a write fails (a write that makes no progress counts as ENOSPC).
bool WriteAllAt(int fd, std::string_view bytes);

// A fresh temporary file for `target` in the folder `folder` (a descriptor),
// made with O_EXCL under TemporaryName(target, this process, a counter), so
// that nothing already at such a name is ever opened or changed; its name
// goes to `name`. Invalid, with errno set, when none could be made.
Descriptor CreateTemporary(int folder, const std::string& target, mode_t mode, std::string& name);

// Removes the temporary file on every way out but the one in which it was
// renamed into place.
class TemporaryFile {
public:
  TemporaryFile(int folder, std::string name) : folder_(folder), name_(std::move(name)) {}
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& name() const { return name_; }
  void Renamed() { name_.clear(); }

private:
  int folder_;
  std::string name_;
};

} // namespace falbrik
