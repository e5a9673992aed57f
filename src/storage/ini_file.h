#pragma once
// The settings-file routines (module rwINITask): one value at a time from
// and to an initialisation file.

#include <string>
#include <string_view>

namespace falbrik {

// Values are read back cut to this many characters, as a 750-character
// buffer gives them.
inline constexpr std::size_t kMaxIniValueLength = 749;

// The value of the key in the section of the file; empty when the file, the
// section or the key does not exist. Letter case is ignored.
std::string GetIniValue(std::string_view section, std::string_view key, const std::string& fileName);

// Sets the key in the section of the file, creating the file, the section
// and the key as needed; the key name is written in upper case when it is
// new. An unchanged value leaves the file untouched. A file that cannot be
// read or written stays as it was; a failed write is reported on standard
// error only.
void PutIniValue(std::string_view section, std::string_view key, std::string_view value,
                 const std::string& fileName);

} // namespace falbrik
