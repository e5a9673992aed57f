// The reader of a result kept until it enters (NAME.fpend) over any bytes:
// what it takes is in range and written back byte for byte, so it never
// takes a form it would not write; and keeping it again beside itself
// changes nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "storage/pending_result.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace falbrik;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = ParsePendingResult(bytes);
  if (!read) return 0;
  if (read->score < 0 || read->lines < 0 || PendingResultBytes(*read) != bytes) __builtin_trap();
  if (BestOf(*read, *read) != *read || !Covers(*read, *read)) __builtin_trap();
  return 0;
}
