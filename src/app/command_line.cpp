/*
 * Turns the program's arguments into a text with an exit status, or into no answer at all.
 * AnswerCommandLine walks them once and steps over "--watch" with its operand. WatchArgument
 * fetches that operand in a pass of its own and checks nothing else, so its result counts only
 * after AnswerCommandLine has returned nothing; WatchTargetOf then sorts the operand into a path
 * or a stored name. HelpText looks nothing up itself: it joins the folder choices and notes handed
 * to it with the sentences from Reason and OwnReason.
 */
#include "app/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include "storage/record_writer.h"
#include "text/text_encoding.h"

namespace falbrik {

namespace {

// The manual page in the source this program was built from.
constexpr const char* kSourceManualPage = FALBRIK_SOURCE_MANUAL_PAGE;

std::string Reason(const DataFolderChoice& choice, std::string_view programFolder) {
  const std::string program(programFolder);
  const std::string shared(kSharedGamesFolder);
  switch (choice.reason) {
  case DataFolderReason::HomeVariable: return "Because it is named by the environment variable FALBRIK_HOME.";
  case DataFolderReason::ProgramFolder: return "Because it is the program's own folder, and you can write there.";
  case DataFolderReason::MachineTables:
    return "Because it holds this machine's shared tables, which every account plays into:\nthe score keeper " +
           choice.keeper + " writes them for you.";
  case DataFolderReason::SharedGamesFolder:
    return "Because the program's folder (" + program +
           ") holds no data (an installed\ncopy, or not writable for you), and " + shared +
           ", the shared folder of the players\nof this machine, is writable for you.";
  case DataFolderReason::PlayerDataFolder:
    return "Because neither the program's folder (" + program + ") nor\n" + shared +
           " (missing, or not writable for you) holds them, so you keep your own.";
  }
  // Reached only with a reason that has no case above; the help would then show an empty line
  // under the data folder.
  return {};
}

// The order of the tests matters: the last sentence speaks of a tables' folder that exists, so a
// problem with that folder has to be ruled out before it.
std::string OwnReason(const OwnFolderChoice& own, const HelpNotes& notes) {
  if (!own.problem.empty()) return "They cannot be kept: " + own.problem;
  if (own.besideTables) return "Beside the tables, since that folder is yours and no other account can write it.";
  if (!notes.tablesProblem.empty()) return "In your own folder, since there is no tables' folder to keep them beside.";
  return "In your own folder, since other accounts can write the tables' folder (or it is\n"
         "an installed copy's): no account can read, remove or plant another's saved\ngame or settings.";
}

} // namespace

std::string HelpText(const DataFolderChoice& tables, const OwnFolderChoice& own, std::string_view programFolder,
                     const HelpNotes& notes) {
  // Starts with a line end because it is appended straight to Reason's text, which has none; when
  // empty, the line end that follows in HelpText closes the reason instead.
  const std::string problem =
      notes.tablesProblem.empty() ? "" : "\n" + notes.tablesProblem + "\nNo table can be read or kept there.";
  // "man -l" takes a file's path instead of a page's name, so the page can be read without being
  // installed.
  const std::string manual = notes.manualPage.empty() ? "man falbrik" : "man -l " + notes.manualPage;
  return std::string(kUsage) +
         "Falbrik, a falling-block puzzle game.\n"
         "\n"
         "Keys (the turn and move keys can be changed with Set Keys):\n"
         "  Up Arrow            turn the falling piece\n"
         "  Left, Right Arrow   move it sideways\n"
         "  Down Arrow          step it down one row\n"
         "  P or Esc            pause or resume\n"
         "  Ctrl+X              leave the game (you are asked whether to save it)\n"
         "\n"
         "Data folder: " +
         tables.folder + "\n" + Reason(tables, programFolder) + problem +
         "\n"
         "It holds the high-score tables (Falbrik.txt).\n"
         "\n"
         "Your own files: " +
         own.folder + "\n" + OwnReason(own, notes) +
         "\n"
         "They are your settings (NAME.fini) and your saved game (NAME.fsav).\n"
         "\n"
         "The sounds stay beside the program, in\n" +
         std::string(programFolder) +
         ".\n"
         "\n"
         "The data folder is the first that works of: $FALBRIK_HOME; the program's\n"
         "folder, when you can write there and it is not an installed copy's;\n" +
         std::string(kSharedGamesFolder) + ", through the score keeper " + std::string(kKeeperProgramName) +
         "\nwhen it lies beside the program, else when you can write there;\n"
         "$XDG_DATA_HOME/falbrik (by default ~/.local/share/falbrik). Of the program's\n"
         "folder and " +
         std::string(kSharedGamesFolder) +
         ", one that every account may write is never\nused.\n"
         "\n"
         "See falbrik(6) (" +
         manual + ") for the whole story.\n";
}

std::string BuildManualPage(std::string_view programFolder, const std::string& sourcePage) {
  if (sourcePage.empty() || InstalledCopyFolder(std::string(programFolder))) return {};
  // Another account's file at that place is no page of this build.
  struct stat page {};
  // lstat does not follow a symbolic link, so a link at that place fails the regular-file test
  // even when it leads to a good page. The fields of page are read only once lstat has succeeded.
  if (::lstat(sourcePage.c_str(), &page) != 0 || !S_ISREG(page.st_mode) ||
      (page.st_uid != 0 && page.st_uid != ::geteuid()))
    return {};
  return sourcePage;
}

std::string VersionText() { return std::string("falbrik ") + FALBRIK_VERSION + "\n"; }

std::optional<CommandLineAnswer> AnswerCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") {
      const DataFolderChoice tables = DataFolder();
      const std::string program = ProgramFolder();
      return CommandLineAnswer{0, HelpText(tables, OwnFolderFor(tables, OwnFolderUse::OnlyLook), program,
                                           {DataFolderProblem(tables), BuildManualPage(program, kSourceManualPage)})};
    }
    if (argument == "-V" || argument == "--version") return CommandLineAnswer{0, VersionText()};
    if (argument == "--watch") {
      // The count is tested first, so argv[i + 1] is read only when it exists. An empty operand is
      // refused too, but one that looks like an option is taken: "--watch --help" watches
      // "--help".
      if (i + 1 >= argc || argv[i + 1][0] == '\0')
        return CommandLineAnswer{2, "falbrik: --watch needs a player's name or a record file\n" + std::string(kUsage) +
                                        "Try 'falbrik --help' for more.\n"};
      // Skips the operand, which would otherwise be refused as an unknown argument. With "--watch
      // ann -V", i goes from 1 to 2, the loop moves on to 3, and the version is still printed.
      ++i;
      continue;
    }
    return CommandLineAnswer{2, "falbrik: unknown argument '" + std::string(argument) + "'\n" + std::string(kUsage) +
                                    "Try 'falbrik --help' for more.\n"};
  }
  return std::nullopt;
}

std::optional<std::string> WatchArgument(int argc, const char* const* argv) {
  // Stops one short of the end so that an operand always follows; of several "--watch", the first
  // wins.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string_view(argv[i]) == "--watch") return std::string(argv[i + 1]);
  return std::nullopt;
}

WatchTarget WatchTargetOf(const std::string& argument) {
  struct stat info {};
  // The file system is asked first, so a file "ann" in the current folder wins over the player of
  // that name. A path with "/" or ending ".frec" counts as a file even when nothing is there, so a
  // mistyped path is not taken for a name.
  const bool isFile =
      ::lstat(argument.c_str(), &info) == 0 || argument.find('/') != std::string::npos || argument.ends_with(".frec");
  if (isFile) return {true, argument};
  // The tables store names upper-cased, as the game takes the player's.
  return {false, RecordText(UpperCase(argument))};
}

} // namespace falbrik
