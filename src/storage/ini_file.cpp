#include "storage/ini_file.h"

#include <iostream>

#include "state/text_encoding.h"
#include "storage/file_io.h"
#include "storage/ini_document.h"

namespace falbrik {

std::string GetIniValue(std::string_view section, std::string_view key, const std::string& fileName) {
  const auto bytes = ReadFileBytes(fileName);
  if (!bytes) return {};
  const auto value = IniDocument::Parse(*bytes).Get(section, key);
  if (!value) return {};
  return std::string(FirstCharacters(*value, kMaxIniValueLength));
}

void PutIniValue(std::string_view section, std::string_view key, std::string_view value,
                 const std::string& fileName) {
  const auto bytes = ReadFileBytes(fileName);
  // A file that is there but cannot be read must not be replaced by one
  // holding only the new value.
  if (!bytes && PathExists(fileName)) return;
  IniDocument document = IniDocument::Parse(bytes.value_or(""));
  if (!document.Put(section, UpperCase(key), value)) return;
  // The player is not stopped for a setting; the reason goes to the log.
  if (const FileResult written = ReplaceFileAtomically(fileName, document.Bytes()); !written)
    std::cerr << "falbrik: the setting could not be kept: " << written.reason() << '\n';
}

} // namespace falbrik
