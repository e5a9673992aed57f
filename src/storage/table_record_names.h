#pragma once
// A player's name as the tables store it, and the name of the file in which
// the record of the game that set an entry under it is kept: one rule for
// the score keeper's records and for those the game keeps beside tables it
// writes itself.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace falbrik {

// Whether `name` is a name as the tables store it: RecordText gives it back
// unchanged, and it is 1 to kMaxKeeperNameBytes bytes in the score file with
// no control character (HasControlCharacter).
bool IsStoredName(std::string_view name);

enum class KeptTable { Score, Lines };

// The folder in the score keeper's folder where it keeps the records of the
// machine's tables (the game's own tables keep theirs in kTableRecordsName).
inline constexpr std::string_view kKeeperRecordsName = "records";

// The most bytes a name may have in the score file (Windows-1252) for its
// record to be kept: in hex, with the record's prefix and extension and the
// longest temporary name beside it, that fills a file name's 255 bytes.
inline constexpr std::size_t kMaxKeptRecordNameBytes = 109;

// "score-HEX.frec" or "lines-HEX.frec", HEX the name's bytes in the score
// file (Windows-1252) in lower-case hex. Nothing for a name that is not a
// stored name (IsStoredName) or is longer than kMaxKeptRecordNameBytes.
std::optional<std::string> KeptRecordFileName(KeptTable table, std::string_view storedName);

struct KeptRecordOf {
  KeptTable table;
  std::string storedName;
  bool operator==(const KeptRecordOf&) const = default;
};

// The entry a kept record's file name stands for; nothing for every name
// that KeptRecordFileName gives for no entry (upper-case hex among them).
std::optional<KeptRecordOf> ParseKeptRecordFileName(std::string_view fileName);

} // namespace falbrik
