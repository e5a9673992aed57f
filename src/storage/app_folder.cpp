#include "storage/app_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace falbrik {

namespace {

std::string WithoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

} // namespace

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return ".";
  return WithoutTrailingSlashes(program.parent_path().string());
}

std::string AppFolder() {
  const char* home = std::getenv("FALBRIK_HOME");
  if (home != nullptr && *home != '\0') return WithoutTrailingSlashes(home);
  return ProgramFolder();
}

static std::string Joined(std::string folder, std::string_view fileName) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  folder += fileName;
  return folder;
}

std::string AppPath(std::string_view fileName) { return Joined(AppFolder(), fileName); }

std::string SoundPath(std::string_view fileName) { return Joined(ProgramFolder(), fileName); }

std::string PlayerFileName(std::string_view playerName, std::string_view extension) {
  std::string name(playerName);
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  name += extension;
  return name;
}

std::string PlayerFilePath(std::string_view playerName, std::string_view extension) {
  return AppPath(PlayerFileName(playerName, extension));
}

} // namespace falbrik
