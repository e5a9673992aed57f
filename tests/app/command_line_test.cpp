// The command line: the answers to --help and --version, refusals, and
// the line told when no display opens.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace falbrik {
namespace {

// Checks the texts and exit statuses the command line code returns, without opening a display. The
// help tests build folder choices by hand, pass them to HelpText and search its result for
// fragments, so only those fragments are pinned. The manual page test works on real files in a
// scratch folder, while the remaining tests pass argument arrays to the parsing functions. Most
// tests loop over a table of cases and stream the help text or the case's name into a failure.
// They share no state and can run in any order.
TEST(CommandLine, HelpSaysWhichDataFolderAndWhy) {
  const struct {
    DataFolderChoice choice;
    const char* why;
  } cases[] = {
      {{"/srv/f", DataFolderReason::HomeVariable}, "named by the environment variable FALBRIK_HOME"},
      {{"/usr/lib/games/falbrik", DataFolderReason::ProgramFolder},
       "the program's own folder, and you can write there"},
      {{"/var/games/falbrik", DataFolderReason::MachineTables, "/usr/lib/games/falbrik/falbrik-scores"},
       "the score keeper /usr/lib/games/falbrik/falbrik-scores writes them for you"},
      {{"/var/games/falbrik", DataFolderReason::SharedGamesFolder},
       "the program's folder (/usr/lib/games/falbrik) holds no data (an installed\ncopy"},
      {{"/home/ann/.local/share/falbrik", DataFolderReason::PlayerDataFolder},
       "neither the program's folder (/usr/lib/games/falbrik) nor\n/var/games/falbrik"},
  };
  // Fixed for all the cases, so that only the data folder and its reason vary.
  const OwnFolderChoice own{"/home/ann/.local/share/falbrik", false, {}};
  for (const auto& c : cases) {
    const std::string help = HelpText(c.choice, own, "/usr/lib/games/falbrik");
    // The closing newline pins the end of the path: "/srv/f" would not pass for "/srv/f2".
    EXPECT_NE(help.find("Data folder: " + c.choice.folder + "\n"), std::string::npos) << help;
    // Some fragments contain the newline where the help wraps, so rewrapping that paragraph breaks
    // the match even with the words unchanged.
    EXPECT_NE(help.find(c.why), std::string::npos) << help;
    // Expected in every case: where the tables are kept does not move the sounds.
    EXPECT_NE(help.find("sounds stay beside the program, in\n/usr/lib/games/falbrik."), std::string::npos) << help;
  }
}

TEST(CommandLine, HelpSaysWhereThePlayersOwnFilesAreAndWhy) {
  const DataFolderChoice tables{"/var/games/falbrik", DataFolderReason::SharedGamesFolder};
  const struct {
    OwnFolderChoice own;
    const char* why;
  } cases[] = {
      {{"/home/ann/games", true, {}}, "Beside the tables, since that folder is yours"},
      {{"/home/ann/.local/share/falbrik", false, {}}, "other accounts can write the tables' folder"},
      {{"/tmp/falbrik", false, "/tmp/falbrik belongs to another account"},
       "They cannot be kept: /tmp/falbrik belongs to another account"},
  };
  // The last two cases both have false as their flag; the problem text, empty in one and filled in
  // the other, decides which explanation the help must give.
  for (const auto& c : cases) {
    const std::string help = HelpText(tables, c.own, "/usr/lib/games/falbrik");
    EXPECT_NE(help.find("Your own files: " + c.own.folder + "\n"), std::string::npos) << help;
    EXPECT_NE(help.find(c.why), std::string::npos) << help;
  }
}

// Found in use: with FALBRIK_HOME naming a folder that is not there, --help
// said the own files moved because other accounts could write it.
TEST(CommandLine, HelpSaysWhenTheDataFolderIsMissingAndWhyTheOwnFilesMoved) {
  const DataFolderChoice tables{"/srv/gone", DataFolderReason::HomeVariable};
  // The same choice gives "other accounts can write the tables' folder" in the test above; here
  // the missing folder has to replace that reason.
  const OwnFolderChoice own{"/home/ann/.local/share/falbrik", false, {}};
  const std::string problem = "FALBRIK_HOME names /srv/gone, a folder that does not exist.";
  const std::string help = HelpText(tables, own, "/opt/f", {problem, {}});
  // One joined string, so the problem must stand on a line of its own directly between the reason
  // for the folder and the consequence.
  EXPECT_NE(help.find("FALBRIK_HOME.\n" + problem + "\nNo table can be read or kept there.\n"), std::string::npos)
      << help;
  EXPECT_NE(help.find("since there is no tables' folder to keep them beside"), std::string::npos) << help;
  EXPECT_EQ(help.find("other accounts can write"), std::string::npos) << help;
}

TEST(CommandLine, TheManualPageOfABuildIsNamedByItsPath) {
  const std::string help = HelpText({"/srv/f", DataFolderReason::HomeVariable}, {"/srv/f", true, {}}, "/opt/f",
                                    {{}, "/src/falbrik/packaging/falbrik.6"});
  EXPECT_NE(help.find("See falbrik(6) (man -l /src/falbrik/packaging/falbrik.6) for the whole story.\n"),
            std::string::npos)
      << help;
}

// The source's page is named only for a copy run from its build, and only
// when it is there as a file of the player's or root's.
TEST(CommandLine, BuildManualPageOnlyForABuildWithItsPageThere) {
  // The process id keeps test runs going on at the same time out of each other's files.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("falbrik-man-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch / "packaging");
  const std::string page = (scratch / "packaging/falbrik.6").string();
  { std::ofstream(page) << ".TH FALBRIK 6\n"; }
  std::filesystem::create_directory(scratch / "folder.6");
  // The link leads to the valid page, so a refusal can only come from its being a link.
  std::filesystem::create_symlink(page, scratch / "link.6");
  // Only a path: the folder is never created, so the first case passes only if a build is
  // recognised without looking for it on disk. It shares the scratch root with the page, which
  // "/usr/games" and "/opt/falbrik/bin" do not.
  const std::string build = (scratch / "build/bin").string();
  const struct {
    const char* name;
    std::string programFolder, sourcePage, named;
  } cases[] = {
      {"a build", build, page, page},
      {"an installed copy", "/usr/games", page, ""},
      {"an installed copy under /opt", "/opt/falbrik/bin", page, ""},
      {"the source is gone", build, (scratch / "gone.6").string(), ""},
      {"a folder at the page's name", build, (scratch / "folder.6").string(), ""},
      {"a link at the page's name", build, (scratch / "link.6").string(), ""},
      {"no source known", build, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildManualPage(c.programFolder, c.sourcePage), c.named) << c.name;
  // Giving a file away needs root, so other accounts skip this check. It comes after the loop
  // because the first case needs the page to belong still to the account running the test.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(page.c_str(), 61001, 61001), 0);
    EXPECT_EQ(BuildManualPage(build, page), "") << "another account's file at the page's name";
  }
  std::filesystem::remove_all(scratch);
}

TEST(CommandLine, HelpNamesTheKeysAndTheManualPage) {
  const std::string help = HelpText({"/srv/f", DataFolderReason::HomeVariable}, {"/srv/f", true, {}}, "/opt/f");
  // A search backwards from position 0 can match only there, so this asks whether the help begins
  // with the usage.
  EXPECT_EQ(help.rfind(std::string(kUsage), 0), 0u) << help;
  for (const char* line : {"Up Arrow            turn the falling piece", "P or Esc            pause or resume",
                           "Ctrl+X              leave the game", "See falbrik(6)"})
    EXPECT_NE(help.find(line), std::string::npos) << line;
}

TEST(CommandLine, HelpVersionOrARefusal) {
  // What follows the first line of every refusal.
  const std::string refusal = "\n" + std::string(kUsage) + "Try 'falbrik --help' for more.\n";
  const struct {
    std::vector<const char*> arguments;
    std::optional<int> status; // nothing: the game starts
    std::string begins;
  } cases[] = {
      {{}, std::nullopt, ""},
      {{"-V"}, 0, "falbrik 4.0\n"},
      {{"--version"}, 0, "falbrik 4.0\n"},
      {{"-h"}, 0, std::string(kUsage)},
      {{"--help"}, 0, std::string(kUsage)},
      {{"--help", "--bogus"}, 0, std::string(kUsage)}, // the first decides
      {{"--bogus"}, 2, "falbrik: unknown argument '--bogus'" + refusal},
      {{"-v"}, 2, "falbrik: unknown argument '-v'" + refusal},
      {{"--helpful"}, 2, "falbrik: unknown argument '--helpful'" + refusal},
      {{"-platform", "xcb"}, 2, "falbrik: unknown argument '-platform'" + refusal},
      {{""}, 2, "falbrik: unknown argument ''" + refusal},
      {{"game.fsav", "--version"}, 2, "falbrik: unknown argument 'game.fsav'" + refusal},
      {{"--watch", "ANN"}, std::nullopt, ""},
      {{"--watch"}, 2, "falbrik: --watch needs a player's name or a record file" + refusal},
      {{"--watch", ""}, 2, "falbrik: --watch needs a player's name or a record file" + refusal},
      {{"--watch", "ANN", "--bogus"}, 2, "falbrik: unknown argument '--bogus'" + refusal},
      {{"--watch", "--version"}, std::nullopt, ""}, // a name, however odd
  };
  for (const auto& c : cases) {
    // Laid out as main receives it, program name first, but without a closing null pointer, so the
    // count alone marks the end. For a bare "--watch" the count is 2 and there is no third element
    // to read.
    std::vector<const char*> argv{"falbrik"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const auto answer = AnswerCommandLine(static_cast<int>(argv.size()), argv.data());
    const std::string shown = argv.size() > 1 ? argv[1] : "(none)";
    // Has to stop the test on a mismatch: an answer where none was expected would go on to read
    // the empty status below.
    ASSERT_EQ(answer.has_value(), c.status.has_value()) << shown;
    if (!answer) continue;
    EXPECT_EQ(answer->status, *c.status) << shown;
    EXPECT_EQ(answer->text.substr(0, c.begins.size()), c.begins) << shown;
    // A refusal is compared whole, so nothing may follow the hint; help and version are checked by
    // their beginning alone.
    if (*c.status == 2) {
      EXPECT_EQ(answer->text, c.begins) << shown;
    }
  }
}

TEST(CommandLine, WatchTakesTheArgumentAfterIt) {
  const char* argv[] = {"falbrik", "--watch", "ann"};
  EXPECT_EQ(WatchArgument(3, argv), "ann");
  // The array still holds "ann" beyond the count of 2, so a reader that ignored the count would
  // return it.
  EXPECT_EQ(WatchArgument(2, argv), std::nullopt);
  EXPECT_EQ(WatchArgument(1, argv), std::nullopt);
}

// A file is what exists, holds a "/" or ends ".frec"; anything else is a
// name, upper-cased and stored as the tables store it.
TEST(CommandLine, WatchTellsAFileFromAName) {
  // "ann" counts as a name only while the working folder holds nothing called that. "ann.frec" is
  // a file by its ending without existing, whereas "ann.frec.txt" has that ending only in the
  // middle and becomes a name.
  const struct {
    const char* argument;
    WatchTarget target;
  } cases[] = {
      {"ann", {false, "ANN"}},
      {"Zed \"Q\"", {false, "ZED 'Q'"}},
      {"games/ann", {true, "games/ann"}},
      {"ann.frec", {true, "ann.frec"}},
      {"/", {true, "/"}},
      {".", {true, "."}}, // exists
      {"ann.frec.txt", {false, "ANN.FREC.TXT"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WatchTargetOf(c.argument), c.target) << c.argument;
}

} // namespace
} // namespace falbrik
