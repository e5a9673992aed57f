/*
 * Builds the failure text only after success and an unusable own folder are ruled out, so neither
 * of them reaches told.
 */
#include "ui/setting_failure.h"

#include "storage/app_folder.h"

namespace falbrik {

std::optional<std::string> NotKeptMessage(std::string_view what, const FileResult& result, ToldOnce& told) {
  if (result || !OwnFolder(OwnFolderUse::OnlyLook).problem.empty()) return std::nullopt;
  std::string text = std::string(what) + " could not be kept.\r\n\r\n" + result.reason();
  if (!told.First(text)) return std::nullopt;
  return text;
}

} // namespace falbrik
