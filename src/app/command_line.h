#pragma once
// The command line, answered without opening a window: "-h" or "--help"
// (what the program is, its keys, which data folder this run uses, and
// why), "-V" or "--version". "--watch NAME|FILE" starts the program on the
// watch window alone. Any other argument is refused with the usage, and the
// program does not start.

#include <optional>
#include <string>
#include <string_view>

#include "storage/app_folder.h"

namespace falbrik {

// What --help says beside the folders' choice.
struct HelpNotes {
  std::string tablesProblem; // why the data folder cannot hold the tables (DataFolderProblem); empty when it can
  std::string manualPage;    // the page of a copy run from its build (BuildManualPage); empty: "man falbrik"
};

// The text of "falbrik --help" for a run that keeps the tables in `tables`
// and the player's own files in `own`, with the sounds in `programFolder`.
std::string HelpText(const DataFolderChoice& tables, const OwnFolderChoice& own, std::string_view programFolder,
                     const HelpNotes& notes = {});

// The manual page to name for a copy run from its build: `sourcePage` (the
// page in the source the program was built from) when the program is no
// installed copy and the page is there, a regular file of the player's or
// root's. Empty otherwise: "man falbrik" finds the installed page.
std::string BuildManualPage(std::string_view programFolder, const std::string& sourcePage);

// The text of "falbrik --version": "falbrik 4.0" and a line end.
std::string VersionText();

// The usage line, as --help begins and a refusal shows it.
inline constexpr std::string_view kUsage = "Usage: falbrik [-h | --help | -V | --version | --watch NAME|FILE]\n";

// What "--watch" is to open: a record file, or the best-score game of a
// name in the tables in use (upper-cased, as the tables store it: RecordText).
struct WatchTarget {
  bool isFile = false;
  std::string text; // the path, or the stored name
  bool operator==(const WatchTarget&) const = default;
};

// A file is an argument that names something that exists, holds a "/" or
// ends ".frec"; anything else is a player's name.
WatchTarget WatchTargetOf(const std::string& argument);

// The argument of "--watch", when the command line asks to watch and
// nothing before it answers (AnswerCommandLine answers nothing then).
std::optional<std::string> WatchArgument(int argc, const char* const* argv);

// What the program says before it ends without playing: the text, and the
// exit status (0 for an answer on standard output, 2 for a refusal on
// standard error).
struct CommandLineAnswer {
  int status = 0;
  std::string text;
  bool operator==(const CommandLineAnswer&) const = default;
};

// The answer to the arguments, read in order (the first that asks or fails
// decides); nothing when there are none, so the game starts.
std::optional<CommandLineAnswer> AnswerCommandLine(int argc, const char* const* argv);

} // namespace falbrik
