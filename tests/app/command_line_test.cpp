// The command line: the answers to --help and --version, refusals, and
// the line told when no display opens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace falbrik {
namespace {

TEST(CommandLine, HelpSaysWhichDataFolderAndWhy) {
  const struct {
    DataFolderChoice choice;
    const char* why;
  } cases[] = {
      {{"/srv/f", DataFolderReason::HomeVariable}, "named by the environment variable FALBRIK_HOME"},
      {{"/usr/lib/games/falbrik", DataFolderReason::ProgramFolder}, "the program's own folder, and you can write there"},
      {{"/var/games/falbrik", DataFolderReason::MachineTables, "/usr/lib/games/falbrik/falbrik-scores"},
       "the score keeper /usr/lib/games/falbrik/falbrik-scores writes them for you"},
      {{"/var/games/falbrik", DataFolderReason::SharedGamesFolder},
       "the program's folder (/usr/lib/games/falbrik) holds no data (an installed\ncopy"},
      {{"/home/ann/.local/share/falbrik", DataFolderReason::PlayerDataFolder},
       "neither the program's folder (/usr/lib/games/falbrik) nor\n/var/games/falbrik"},
  };
  const OwnFolderChoice own{"/home/ann/.local/share/falbrik", false, {}};
  for (const auto& c : cases) {
    const std::string help = HelpText(c.choice, own, "/usr/lib/games/falbrik");
    EXPECT_NE(help.find("Data folder: " + c.choice.folder + "\n"), std::string::npos) << help;
    EXPECT_NE(help.find(c.why), std::string::npos) << help;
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
  for (const auto& c : cases) {
    const std::string help = HelpText(tables, c.own, "/usr/lib/games/falbrik");
    EXPECT_NE(help.find("Your own files: " + c.own.folder + "\n"), std::string::npos) << help;
    EXPECT_NE(help.find(c.why), std::string::npos) << help;
  }
}

TEST(CommandLine, HelpNamesTheKeysAndTheManualPage) {
  const std::string help = HelpText({"/srv/f", DataFolderReason::HomeVariable}, {"/srv/f", true, {}}, "/opt/f");
  EXPECT_EQ(help.rfind(std::string(kUsage), 0), 0u) << help;
  for (const char* line : {"Up Arrow            turn the falling piece", "P or Esc            pause or resume",
                           "Ctrl+X              leave the game", "See falbrik(6)"})
    EXPECT_NE(help.find(line), std::string::npos) << line;
}

TEST(CommandLine, HelpVersionOrARefusal) {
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
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv{"falbrik"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const auto answer = AnswerCommandLine(static_cast<int>(argv.size()), argv.data());
    const std::string shown = argv.size() > 1 ? argv[1] : "(none)";
    ASSERT_EQ(answer.has_value(), c.status.has_value()) << shown;
    if (!answer) continue;
    EXPECT_EQ(answer->status, *c.status) << shown;
    EXPECT_EQ(answer->text.substr(0, c.begins.size()), c.begins) << shown;
    if (*c.status == 2) {
      EXPECT_EQ(answer->text, c.begins) << shown;
    }
  }
}

} // namespace
} // namespace falbrik
