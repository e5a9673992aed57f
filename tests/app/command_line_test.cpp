// The answers to --help and --version.
#include <gtest/gtest.h>

#include <array>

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

TEST(CommandLine, OnlyHelpAndVersionAreAnswered) {
  const std::array<const char*, 3> version{"falbrik", "-platform", "--version"};
  EXPECT_EQ(CommandLineAnswer(3, version.data()), "falbrik 4.0\n");
  const std::array<const char*, 2> help{"falbrik", "--help"};
  const auto answer = CommandLineAnswer(2, help.data());
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->rfind("Usage: falbrik", 0), 0u);
  for (const char* other : {"-platform", "--helpful", "-h", "xcb", ""}) {
    const std::array<const char*, 2> arguments{"falbrik", other};
    EXPECT_FALSE(CommandLineAnswer(2, arguments.data())) << other;
  }
  const std::array<const char*, 1> none{"falbrik"};
  EXPECT_FALSE(CommandLineAnswer(1, none.data()));
}

} // namespace
} // namespace falbrik
