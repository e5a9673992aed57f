// The game record's reader over any bytes: a refusal names its line (but
// for a record refused unread for its length), and a record read is within
// the limits and writes bytes that read back as the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "storage/game_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace falbrik;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = ReadGameRecord(bytes);
  if (const auto* why = std::get_if<std::string>(&read)) {
    if (size <= kMaxGameRecordBytes && !why->starts_with("line ")) __builtin_trap();
    return 0;
  }
  const GameRecord& record = std::get<GameRecord>(read);
  if (record.parts.empty() || record.parts.size() > kMaxGameRecordParts || record.EventCount() > kMaxGameRecordEvents)
    __builtin_trap();
  const std::string written = GameRecordBytes(record);
  // Written lines are filled fuller than any reader took, never longer.
  if (written.size() > size) __builtin_trap();
  const auto again = ReadGameRecord(written);
  const auto* back = std::get_if<GameRecord>(&again);
  if (back == nullptr || !(*back == record)) __builtin_trap();
  return 0;
}
