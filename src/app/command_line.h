#pragma once
// The two command-line questions answered without opening a window:
// "--help" (what the program is and which data folder this run uses, and
// why) and "--version". Every other argument goes on to Qt, as before.

#include <optional>
#include <string>
#include <string_view>

#include "storage/app_folder.h"

namespace falbrik {

// The text of "falbrik --help" for a run that keeps the tables in `tables`
// and the player's own files in `own`, with the sounds in `programFolder`.
std::string HelpText(const DataFolderChoice& tables, const OwnFolderChoice& own, std::string_view programFolder);

// The text of "falbrik --version": "falbrik 4.0" and a line end.
std::string VersionText();

// When an argument is "--help" or "--version" (the first one found counts),
// the text to print before ending the program; nothing otherwise.
std::optional<std::string> CommandLineAnswer(int argc, const char* const* argv);

} // namespace falbrik
