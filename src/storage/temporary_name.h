#pragma once
// The names of the temporary files that replace data files: the target's
// name, ".tmp", the writer's process id, "." and a counter. The process id in
// the name lets a later start tell the leftovers of a killed writer.

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace falbrik {

std::string TemporaryName(const std::string& target, pid_t writer, unsigned counter);

// The writer's process id when `fileName` has the form TemporaryName gives.
std::optional<pid_t> TemporaryWriter(std::string_view fileName);

} // namespace falbrik
