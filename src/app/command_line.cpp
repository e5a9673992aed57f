#include "app/command_line.h"

namespace falbrik {

namespace {

std::string Reason(const DataFolderChoice& choice, std::string_view programFolder) {
  const std::string program(programFolder);
  const std::string shared(kSharedGamesFolder);
  switch (choice.reason) {
  case DataFolderReason::HomeVariable:
    return "Because it is named by the environment variable FALBRIK_HOME.";
  case DataFolderReason::ProgramFolder:
    return "Because it is the program's own folder, and you can write there.";
  case DataFolderReason::SharedGamesFolder:
    return "Because you cannot write the program's folder (" + program + "), and " + shared +
           ",\nthe shared folder of the players of this machine, is writable for you.";
  case DataFolderReason::PlayerDataFolder:
    return "Because you can write neither the program's folder (" + program + ") nor\n" + shared +
           " (missing, or you are not in its group), so you keep your own.";
  }
  return {};
}

} // namespace

std::string HelpText(const DataFolderChoice& choice, std::string_view programFolder) {
  return "Usage: falbrik [--help | --version]\n"
         "Falbrik, a falling-block puzzle game.\n"
         "\n"
         "Data folder: " +
         choice.folder + "\n" + Reason(choice, programFolder) +
         "\n"
         "It holds the high-score tables (Falbrik.txt), your settings (NAME.fini)\n"
         "and your saved game (NAME.fsav). The sounds stay beside the program, in\n" +
         std::string(programFolder) +
         ".\n"
         "\n"
         "The data folder is the first that works of: $FALBRIK_HOME; the program's\n"
         "folder, when you can write there; " +
         std::string(kSharedGamesFolder) +
         ", when you can write there;\n"
         "$XDG_DATA_HOME/falbrik (by default ~/.local/share/falbrik).\n";
}

std::string VersionText() { return std::string("falbrik ") + FALBRIK_VERSION + "\n"; }

std::optional<std::string> CommandLineAnswer(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return HelpText(DataFolder(), ProgramFolder());
    if (argument == "--version") return VersionText();
  }
  return std::nullopt;
}

} // namespace falbrik
