/*
 * Chooses the folder for the tables and the folder for the player's own files, and builds the
 * paths inside them. ProcessInputs gathers the environment, the program's place and the disk
 * checks; ChooseDataFolder applies the rules to them and gives a choice with its reason, from
 * which ChooseOwnFolder then works out the second folder. Folders are made only on the way through
 * PrepareOwnFolder, which AppFolderOf and the MakeWhenMissing use call. No choice is remembered
 * between calls: DataFolder looks at the environment and the disk afresh, so code that needs
 * several answers to agree should take one choice and pass it on.
 */
#include "storage/app_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace falbrik {

namespace {

// "/data//" becomes "/data"; the size test keeps the root folder "/" from becoming empty.
std::string WithoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string Joined(std::string folder, std::string_view fileName) {
  // The root folder already ends in "/", so "/" and "x" give "/x", while "/a" and "x" give "/a/x".
  if (folder.empty() || folder.back() != '/') folder += '/';
  folder += fileName;
  return folder;
}

bool NotEmpty(const char* text) { return text != nullptr && *text != '\0'; }

// The effective ids decide, as they do for the writes themselves; a folder
// needs search permission too for its files to be created. A folder that
// every account may write is no place for data: anyone could put anything
// at its names first.
bool WritableFolder(const std::string& folder) {
  struct stat info {};
  // stat follows symbolic links, so a link to a folder is judged by its target; CheckOwnFolder
  // uses lstat and refuses the link itself.
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_IWOTH) == 0 &&
         ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool PrivateFolder(const std::string& folder) {
  struct stat info {};
  // Stricter than WritableFolder: the owner must be the effective user, and group write counts
  // too. A folder of the player's with mode 0755 passes, one with 0775 does not.
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool IsFolder(const std::string& folder) {
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// With 0 as the last position to try, rfind compares at the beginning only and does not search the
// rest of the text.
bool StartsWith(const std::string& text, std::string_view start) { return text.rfind(start, 0) == 0; }

std::string AccountHome() {
  // getpwuid returns a pointer to storage that a later call may overwrite, so the home is copied
  // into a string at once. An account without an entry gives an empty home.
  const passwd* account = ::getpwuid(::geteuid());
  return account != nullptr && account->pw_dir != nullptr ? account->pw_dir : "";
}

DataFolderInputs ProcessInputs() {
  std::string program = ProgramFolder();
  // Must come before the inputs are put together, because `program` is moved from there.
  const bool keeperBeside = KeeperBeside(program);
  return DataFolderInputs{
      [](const char* name) -> const char* { return std::getenv(name); },
      std::move(program),
      std::string(kSharedGamesFolder),
      NotEmpty(std::getenv("HOME")) ? std::string() : AccountHome(), // the account database only when needed
      WritableFolder,
      keeperBeside,
      IsFolder,
  };
}

// The rules without the player's own data folder, which the caller works
// out once for the last rule and for the player's own files alike.
DataFolderChoice TablesFolder(const DataFolderInputs& inputs, const std::string& own) {
  // Taken without looking at the disk, so a wrong name does not fall through to another rule;
  // DataFolderProblem explains it to the player.
  if (const char* home = inputs.variable("FALBRIK_HOME"); NotEmpty(home))
    return {WithoutTrailingSlashes(home), DataFolderReason::HomeVariable};
  if (!InstalledCopyFolder(inputs.programFolder) && inputs.writable(inputs.programFolder))
    return {WithoutTrailingSlashes(inputs.programFolder), DataFolderReason::ProgramFolder};
  const std::string shared = WithoutTrailingSlashes(inputs.sharedFolder);
  // Write permission is not asked for here, since the keeper does the writing. `isFolder` is null
  // by default, and calling an empty std::function throws, hence the test before the call.
  if (inputs.keeperBeside && inputs.isFolder && inputs.isFolder(shared))
    return {shared, DataFolderReason::MachineTables, Joined(inputs.programFolder, kKeeperProgramName)};
  if (inputs.writable(inputs.sharedFolder)) return {shared, DataFolderReason::SharedGamesFolder};
  // The last resort may be an installed copy's folder under the same reason as a writable one;
  // ChooseOwnFolder tells them apart by the path.
  if (own.empty()) return {WithoutTrailingSlashes(inputs.programFolder), DataFolderReason::ProgramFolder};
  return {own, DataFolderReason::PlayerDataFolder};
}

} // namespace

// Set-user-id, as only an installation makes it: the keeper runs as its
// own account. One that is set-group-id alone would run as its caller, who
// could stop it holding the lock or kill it mid-write.
bool KeeperBeside(const std::string& programFolder) {
  struct stat info {};
  const std::string keeper = Joined(programFolder, kKeeperProgramName);
  return ::stat(keeper.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_ISUID) != 0 &&
         (info.st_mode & S_IXOTH) != 0;
}

bool InstalledCopyFolder(const std::string& programFolder) {
  // The closing slash in each prefix keeps the match to whole names: "/usr/games" is an installed
  // copy's folder, "/usrdata" is not.
  return StartsWith(programFolder, "/usr/") || StartsWith(programFolder, "/opt/");
}

std::string PlayerDataFolderPath(const DataFolderInputs& inputs) {
  // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
  const char* dataHome = inputs.variable("XDG_DATA_HOME");
  if (NotEmpty(dataHome) && dataHome[0] == '/') return Joined(WithoutTrailingSlashes(dataHome), "falbrik");
  const char* home = inputs.variable("HOME");
  // The account's home stands in only for a HOME that is unset or empty. A relative HOME leads to
  // the empty result below.
  const std::string playerHome = NotEmpty(home) ? std::string(home) : inputs.accountHome;
  if (playerHome.empty() || playerHome[0] != '/') return {};
  return Joined(WithoutTrailingSlashes(playerHome), ".local/share/falbrik");
}

DataFolderChoice ChooseDataFolder(const DataFolderInputs& inputs) {
  // Worked out first because TablesFolder needs it for its last rule. TablesFolder copies it, so
  // it can be moved into the choice afterwards.
  std::string own = PlayerDataFolderPath(inputs);
  DataFolderChoice choice = TablesFolder(inputs, own);
  choice.playerDataFolder = std::move(own);
  return choice;
}

OwnFolderChoice ChooseOwnFolder(const DataFolderChoice& tables,
                                const std::function<bool(const std::string&)>& privateToPlayer,
                                const std::function<std::string(const std::string&)>& checkOwn) {
  const bool installed = tables.reason == DataFolderReason::ProgramFolder && InstalledCopyFolder(tables.folder);
  const bool machine =
      tables.reason == DataFolderReason::SharedGamesFolder || tables.reason == DataFolderReason::MachineTables;
  // A player's data folder that does not exist yet is not private by PrivateFolder, so it goes on
  // to `checkOwn`, which may make it.
  if (!machine && !installed && privateToPlayer(tables.folder)) return {tables.folder, true, {}};
  const std::string& own = tables.playerDataFolder;
  // The folder is still filled in, so only a look at `problem` shows that the player's files have
  // no place.
  if (own.empty())
    return {tables.folder, false,
            tables.folder + " can be written by other accounts, and you have no home folder to keep your own "
                            "files in (set HOME or XDG_DATA_HOME)."};
  std::string problem = checkOwn(own);
  return {own, false, std::move(problem)};
}

std::string PrepareOwnFolder(const std::string& folder) {
  const std::filesystem::path path(folder);
  // The parents as XDG asks them made: for the player alone.
  for (std::filesystem::path part = path.root_path(); const auto& piece : path.relative_path()) {
    // Grows by one level a turn: "/home", "/home/ann", "/home/ann/.local" and so on. mkdir leaves
    // a folder that is already there as it is, mode included, so only new levels get 0700.
    part /= piece;
    ::mkdir(part.c_str(), 0700);
  }
  return CheckOwnFolder(folder);
}

std::string CheckOwnFolder(const std::string& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return errno == ENOENT ? "" : folder + ": " + std::strerror(errno);
  // The first reason that fits is the one told. The link test comes first because lstat reports a
  // link as no folder, and the player would otherwise get the less exact message.
  const char* why = nullptr;
  if (S_ISLNK(info.st_mode))
    why = "is a symbolic link, not a folder of your own";
  else if (!S_ISDIR(info.st_mode))
    why = "is not a folder";
  else if (info.st_uid != ::geteuid())
    why = "belongs to another account";
  else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    why = "can be written by other accounts";
  if (why == nullptr) return {};
  return folder + " " + why +
         ", so your settings and saved games cannot be kept there. Remove it, or set "
         "XDG_DATA_HOME to a folder of your own.";
}

DataFolderChoice DataFolder() { return ChooseDataFolder(ProcessInputs()); }

OwnFolderChoice OwnFolderFor(const DataFolderChoice& tables, OwnFolderUse use) {
  return ChooseOwnFolder(tables, PrivateFolder,
                         use == OwnFolderUse::MakeWhenMissing ? PrepareOwnFolder : CheckOwnFolder);
}

OwnFolderChoice OwnFolder(OwnFolderUse use) { return OwnFolderFor(DataFolder(), use); }

std::string DataFolderProblem(const DataFolderChoice& choice) {
  if (choice.reason != DataFolderReason::HomeVariable) return {};
  // Built before stat, so that nothing comes between a failing stat and the first look at errno.
  const std::string named = "FALBRIK_HOME names " + choice.folder;
  struct stat info {};
  if (::stat(choice.folder.c_str(), &info) != 0) {
    if (errno == ENOENT) return named + ", a folder that does not exist.";
    return named + ", which cannot be reached: " + std::strerror(errno) + ".";
  }
  if (!S_ISDIR(info.st_mode)) return named + ", which is not a folder.";
  return {};
}

std::string AppFolderOf(const DataFolderChoice& choice) {
  // The tables in the player's own data folder: it is made as the player's
  // own files need it.
  if (choice.reason == DataFolderReason::PlayerDataFolder) PrepareOwnFolder(choice.folder);
  return choice.folder;
}

std::string AppFolder() { return AppFolderOf(DataFolder()); }

std::string ProgramFolder() {
  std::error_code error;
  // On Linux this link leads to the running program's file, so the current folder and PATH play no
  // part. The error_code form reports a failure instead of throwing.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return ".";
  return WithoutTrailingSlashes(program.parent_path().string());
}

std::string AppPathOf(const DataFolderChoice& choice, std::string_view fileName) {
  return Joined(AppFolderOf(choice), fileName);
}

// Asking for a path can create the player's data folder, through AppFolderOf.
std::string AppPath(std::string_view fileName) { return AppPathOf(DataFolder(), fileName); }

std::string SoundPath(std::string_view fileName) { return Joined(ProgramFolder(), fileName); }

std::string PlayerFileName(std::string_view playerName, std::string_view extension) {
  std::string name(playerName);
  // Done before the extension is added, which goes on unchanged. "a/b" with ".fsav" gives
  // "a_b.fsav", and even ".." becomes an ordinary file name, "...fsav".
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  name += extension;
  return name;
}

std::string PlayerFileIn(const std::string& folder, std::string_view playerName, std::string_view extension) {
  return Joined(folder, PlayerFileName(playerName, extension));
}

std::string PlayerFilePath(std::string_view playerName, std::string_view extension) {
  // OwnFolder's default use makes a missing folder, so this is more than a look at the name.
  return PlayerFileIn(OwnFolder().folder, playerName, extension);
}

std::string PlayerSavedGamePath(std::string_view playerName) { return PlayerFilePath(playerName, kSavedGameExtension); }

std::string PlayerSettingsPath(std::string_view playerName) { return PlayerFilePath(playerName, kSettingsExtension); }

} // namespace falbrik
