/*
 * Turns a stored player name into its record's file name and back. Both directions go through the
 * name's score file bytes, two hex digits each, under the same name check and length limit, so
 * parsing accepts exactly the names that building gives.
 */
#include "storage/table_record_names.h"

#include "storage/keeper_request.h"
#include "storage/record_writer.h"
#include "text/text.h"
#include "text/text_encoding.h"

namespace falbrik {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kRecordEnd = ".frec";

std::string_view PrefixOf(KeptTable table) { return table == KeptTable::Score ? "score-" : "lines-"; }

// Gives -1 for upper-case digits too, which keeps a second spelling of a name from parsing.
int HexValue(char digit) {
  const std::size_t at = kHexDigits.find(digit);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

bool IsStoredName(std::string_view name) {
  return !name.empty() && !HasControlCharacter(name) && RecordText(name) == name &&
         RecordBytes(name).size() <= kMaxKeeperNameBytes;
}

std::optional<std::string> KeptRecordFileName(KeptTable table, std::string_view storedName) {
  if (!IsStoredName(storedName)) return std::nullopt;
  const std::string bytes = RecordBytes(storedName);
  if (bytes.size() > kMaxKeptRecordNameBytes) return std::nullopt;
  std::string fileName(PrefixOf(table));
  for (const char byte : bytes) {
    // Unsigned, since a byte above 0x7f could be negative as a char and index outside the digits.
    // For example, "Jo" in the score table gives "score-4a6f.frec".
    const auto value = static_cast<unsigned char>(byte);
    fileName += kHexDigits[value >> 4];
    fileName += kHexDigits[value & 0xf];
  }
  fileName += kRecordEnd;
  return fileName;
}

std::optional<KeptRecordOf> ParseKeptRecordFileName(std::string_view fileName) {
  for (const KeptTable table : {KeptTable::Score, KeptTable::Lines}) {
    if (!fileName.starts_with(PrefixOf(table)) || !fileName.ends_with(kRecordEnd)) continue;
    std::string_view hex = fileName.substr(PrefixOf(table).size());
    // The prefix holds no dot, so it cannot overlap the ending, which is still whole here.
    hex.remove_suffix(kRecordEnd.size());
    // An empty run of digits passes here; IsStoredName refuses the empty name it gives.
    if (hex.size() % 2 != 0 || hex.size() / 2 > kMaxKeptRecordNameBytes) return std::nullopt;
    std::string bytes;
    for (std::size_t k = 0; k < hex.size(); k += 2) {
      const int high = HexValue(hex[k]);
      const int low = HexValue(hex[k + 1]);
      if (high < 0 || low < 0) return std::nullopt;
      bytes += static_cast<char>(high * 16 + low);
    }
    // Only the one name each entry has: what the bytes read as must give
    // the same bytes back.
    std::string storedName = Cp1252ToUtf8(bytes);
    if (!IsStoredName(storedName) || RecordBytes(storedName) != bytes) return std::nullopt;
    return KeptRecordOf{table, std::move(storedName)};
  }
  return std::nullopt;
}

} // namespace falbrik
