#pragma once
// Where the data files live: the application folder and the paths in it.

#include <string>
#include <string_view>

namespace falbrik {

// The environment variable FALBRIK_HOME when it is set and not empty (for
// installs whose program folder is not writable), else the folder that holds
// the running program. No trailing "/" except for the root folder itself.
std::string AppFolder();

// The folder that holds the running program ("." when it cannot be told).
std::string ProgramFolder();

// The path of one of the program's sounds: they are installed beside the
// program, and stay there when FALBRIK_HOME moves the data files elsewhere.
std::string SoundPath(std::string_view fileName);

// The application folder joined with a file name.
std::string AppPath(std::string_view fileName);

// The player's file name inside the application folder: the player name
// with every "/" and NUL made "_", so that no name can point outside the
// folder, followed by the extension (".fsav", ".fini").
std::string PlayerFilePath(std::string_view playerName, std::string_view extension);

// The file-name part of PlayerFilePath, without the folder.
std::string PlayerFileName(std::string_view playerName, std::string_view extension);

} // namespace falbrik
