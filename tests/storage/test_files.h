#pragma once
// The storage tests' own helpers, beside the shared scratch folder.

#include <functional>
#include <string>
#include <string_view>

#include "support/scratch_folder.h"

namespace falbrik::testing {

// Runs `check` in a child process as the unprivileged user "nobody" when the
// tests run as root, who ignores file permissions; else runs it directly.
// True when the check passed. Folders the check uses must be readable by all.
bool PassesWithoutPrivileges(const std::function<bool()>& check);

// Record-file bytes from lines: each line followed by CR LF.
std::string CrlfLines(std::initializer_list<std::string_view> lines);

} // namespace falbrik::testing
