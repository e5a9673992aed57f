/*
 * Gets and sets values by parsing the whole file on each call, keeping nothing in between. A
 * change reads the file through the CheckedFile that OpenOwnFileLocked filled, edits it in memory
 * and hands the same CheckedFile to ReplaceContents.
 */
#include "storage/ini_file.h"

#include "text/text_encoding.h"
#include "storage/file_io.h"
#include "storage/ini_document.h"
#include "storage/replace_file.h"

namespace falbrik {

std::string GetIniValue(std::string_view section, std::string_view key, const std::string& fileName) {
  // A missing or refused file, a missing key and an empty value all look the same to the caller.
  const auto bytes = ReadOwnFile(fileName);
  if (!bytes) return {};
  const auto value = IniDocument::Parse(*bytes).Get(section, key);
  if (!value) return {};
  return std::string(FirstCharacters(*value, kMaxIniValueLength));
}

FileResult PutIniValues(std::span<const IniSetting> settings, const std::string& fileName) {
  CheckedFile file;
  std::string bytes;
  FileResult result = OpenOwnFileLocked(fileName, file);
  // A file that cannot be read must not be replaced by one holding only the
  // new values.
  if (result) result = ReadContents(file, bytes, kMaxDataFileBytes);
  if (!result) return result;
  IniDocument document = IniDocument::Parse(bytes);
  bool changed = false;
  // Put stands before the || so that it runs for every setting; the other way round, the first
  // change would stop the rest from being stored.
  for (const IniSetting& setting : settings)
    changed = document.Put(setting.section, UpperCase(setting.key), setting.value) || changed;
  if (!changed) return FileResult::Done();
  return ReplaceContents(file, document.Bytes(), Sharing::Private);
}

FileResult PutIniValue(std::string_view section, std::string_view key, std::string_view value,
                       const std::string& fileName) {
  const IniSetting setting{section, key, value};
  return PutIniValues({&setting, 1}, fileName);
}

} // namespace falbrik
