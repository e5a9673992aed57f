#include "storage/ini_file.h"

#include <iostream>

#include "text/text_encoding.h"
#include "storage/file_io.h"
#include "storage/ini_document.h"
#include "storage/replace_file.h"

namespace falbrik {

std::string GetIniValue(std::string_view section, std::string_view key, const std::string& fileName) {
  const auto bytes = ReadOwnFile(fileName);
  if (!bytes) return {};
  const auto value = IniDocument::Parse(*bytes).Get(section, key);
  if (!value) return {};
  return std::string(FirstCharacters(*value, kMaxIniValueLength));
}

// The player is not stopped for a setting; the reason goes to the log.
void PutIniValue(std::string_view section, std::string_view key, std::string_view value,
                 const std::string& fileName) {
  CheckedFile file;
  std::string bytes;
  FileResult result = OpenOwnFileLocked(fileName, file);
  if (result) result = ReadContents(file, bytes, kMaxDataFileBytes);
  // A file that cannot be read must not be replaced by one holding only the
  // new value.
  if (result) {
    IniDocument document = IniDocument::Parse(bytes);
    if (!document.Put(section, UpperCase(key), value)) return;
    result = ReplaceContents(file, document.Bytes(), Sharing::Private);
  }
  if (!result) std::cerr << "falbrik: the setting could not be kept: " << result.reason() << '\n';
}

} // namespace falbrik
