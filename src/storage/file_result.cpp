/*
 * Builds a failure from an errno value and the path it concerns.
 */
#include "storage/file_result.h"

#include <cstring>

namespace falbrik {

FileResult FileResult::FromErrno(std::string_view path, int error) {
  std::string reason(path);
  reason += ": ";
  reason += std::strerror(error);
  return Failed(std::move(reason));
}

} // namespace falbrik
