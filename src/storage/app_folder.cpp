#include "storage/app_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace falbrik {

namespace {

std::string WithoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string Joined(std::string folder, std::string_view fileName) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  folder += fileName;
  return folder;
}

bool NotEmpty(const char* text) { return text != nullptr && *text != '\0'; }

// The effective ids decide, as they do for the writes themselves; a folder
// needs search permission too for its files to be created.
bool WritableFolder(const std::string& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder, error) &&
         ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string AccountHome() {
  const passwd* account = ::getpwuid(::geteuid());
  return account != nullptr && account->pw_dir != nullptr ? account->pw_dir : "";
}

} // namespace

DataFolderChoice ChooseDataFolder(const DataFolderInputs& inputs) {
  if (const char* home = inputs.variable("FALBRIK_HOME"); NotEmpty(home))
    return {WithoutTrailingSlashes(home), DataFolderReason::HomeVariable};
  if (inputs.writable(inputs.programFolder))
    return {WithoutTrailingSlashes(inputs.programFolder), DataFolderReason::ProgramFolder};
  if (inputs.writable(inputs.sharedFolder))
    return {WithoutTrailingSlashes(inputs.sharedFolder), DataFolderReason::SharedGamesFolder};

  // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
  const char* dataHome = inputs.variable("XDG_DATA_HOME");
  if (NotEmpty(dataHome) && dataHome[0] == '/')
    return {Joined(WithoutTrailingSlashes(dataHome), "falbrik"), DataFolderReason::PlayerDataFolder};
  const char* home = inputs.variable("HOME");
  const std::string playerHome = NotEmpty(home) ? std::string(home) : inputs.accountHome;
  if (playerHome.empty() || playerHome[0] != '/')
    return {WithoutTrailingSlashes(inputs.programFolder), DataFolderReason::ProgramFolder};
  return {Joined(WithoutTrailingSlashes(playerHome), ".local/share/falbrik"), DataFolderReason::PlayerDataFolder};
}

DataFolderChoice DataFolder() {
  const DataFolderInputs inputs{
      [](const char* name) -> const char* { return std::getenv(name); },
      ProgramFolder(),
      std::string(kSharedGamesFolder),
      NotEmpty(std::getenv("HOME")) ? std::string() : AccountHome(), // the account database only when needed
      WritableFolder,
  };
  return ChooseDataFolder(inputs);
}

std::string AppFolder() {
  DataFolderChoice choice = DataFolder();
  if (choice.reason == DataFolderReason::PlayerDataFolder) {
    std::error_code ignored;
    std::filesystem::create_directories(choice.folder, ignored);
  }
  return std::move(choice.folder);
}

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return ".";
  return WithoutTrailingSlashes(program.parent_path().string());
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

std::string PlayerSavedGamePath(std::string_view playerName) {
  return PlayerFilePath(playerName, kSavedGameExtension);
}

std::string PlayerSettingsPath(std::string_view playerName) { return PlayerFilePath(playerName, kSettingsExtension); }

} // namespace falbrik
