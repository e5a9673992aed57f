#pragma once
// The storage tests' own helpers, beside the shared scratch folder.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "support/scratch_folder.h"

namespace falbrik::testing {

// Runs `check` in a child process as the unprivileged user "nobody" when the
// tests run as root, who ignores file permissions; else runs it directly.
// True when the check passed. Folders the check uses must be readable by all.
bool PassesWithoutPrivileges(const std::function<bool()>& check);

// Runs `check` in a child process that sees `folder` as a read-only mount
// (a bind mount in a private mount namespace), as root. True when it passed;
// nothing, with `why` set, when no such mount can be made here (not root, no
// mount namespaces).
std::optional<bool> PassesOnReadOnlyMount(const std::string& folder, const std::function<bool()>& check,
                                          std::string& why);

// Record-file bytes from lines: each line followed by CR LF.
std::string CrlfLines(std::initializer_list<std::string_view> lines);

} // namespace falbrik::testing
