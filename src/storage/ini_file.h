#pragma once
// The settings-file routines (module rwINITask): one value at a time from
// and to an initialisation file.

#include <span>
#include <string>
#include <string_view>

#include "storage/file_result.h"

namespace falbrik {

// Values are read back cut to this many characters, as a 750-character
// buffer gives them.
inline constexpr std::size_t kMaxIniValueLength = 749;

// The value of the key in the section of the file; empty when the file, the
// section or the key does not exist. Letter case is ignored.
std::string GetIniValue(std::string_view section, std::string_view key, const std::string& fileName);

struct IniSetting {
  std::string_view section;
  std::string_view key;
  std::string_view value;
};

// Sets each key in its section of the file, in order, creating the file,
// the sections and the keys as needed; a key name is written in upper case
// when it is new. All of them land in one atomic replacement of the file,
// or none does; when no value changes the file is left untouched. A file
// that cannot be read or written stays as it was, and the reason comes back.
FileResult PutIniValues(std::span<const IniSetting> settings, const std::string& fileName);

// One key, as PutIniValues.
FileResult PutIniValue(std::string_view section, std::string_view key, std::string_view value,
                       const std::string& fileName);

} // namespace falbrik
