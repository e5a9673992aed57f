// The application folder, the player's file names and the player name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "storage/app_folder.h"
#include "storage/player_name.h"

namespace falbrik {
namespace {

// Sets FALBRIK_HOME for one test and restores it afterwards.
class HomeVariable {
public:
  explicit HomeVariable(const char* value) {
    if (const char* old = std::getenv("FALBRIK_HOME")) old_ = old;
    if (value != nullptr) ::setenv("FALBRIK_HOME", value, 1);
    else ::unsetenv("FALBRIK_HOME");
  }
  ~HomeVariable() {
    if (old_) ::setenv("FALBRIK_HOME", old_->c_str(), 1);
    else ::unsetenv("FALBRIK_HOME");
  }

private:
  std::optional<std::string> old_;
};

TEST(AppFolder, HomeVariableNamesTheFolder) {
  HomeVariable home("/srv/falbrik//");
  EXPECT_EQ(AppFolder(), "/srv/falbrik");
  EXPECT_EQ(AppPath("Falbrik.txt"), "/srv/falbrik/Falbrik.txt");
  EXPECT_EQ(PlayerFilePath("ANN", ".fini"), "/srv/falbrik/ANN.fini");
  // The sounds stay beside the program.
  const auto program = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(SoundPath("Music1.wav"), program.parent_path().string() + "/Music1.wav");
}

TEST(AppFolder, WithoutTheVariableItIsTheProgramsFolder) {
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    HomeVariable home(unset);
    const auto program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(AppFolder(), program.parent_path().string());
    EXPECT_EQ(AppPath("x"), program.parent_path().string() + "/x");
  }
}

TEST(AppFolder, RootFolderGetsNoDoubleSlash) {
  HomeVariable home("/");
  EXPECT_EQ(AppPath("Falbrik.txt"), "/Falbrik.txt");
}

TEST(AppFolder, PlayerNameCanNeverLeadOutOfTheFolder) {
  HomeVariable home("/games/falbrik");
  const struct {
    std::string_view name;
    const char* file;
  } cases[] = {
      {"ANN", "ANN.fsav"},
      {"../../etc/passwd", ".._.._etc_passwd.fsav"},
      {"/ROOT", "_ROOT.fsav"},
      {std::string_view("EVE\0/x", 6), "EVE__x.fsav"},
      {"..", "...fsav"},
      {"", ".fsav"},
  };
  for (const auto& c : cases) {
    const std::string path = PlayerFilePath(c.name, ".fsav");
    EXPECT_EQ(path, std::string("/games/falbrik/") + c.file);
    EXPECT_EQ(std::filesystem::path(path).parent_path(), "/games/falbrik");
  }
}

TEST(PlayerName, FirstSetVariableUpperCasedAndTrimmed) {
  using Environment = std::map<std::string, std::string>;
  const struct {
    Environment variables;
    const char* name;
  } cases[] = {
      {{}, ""},
      {{{"NWUSERNAME", "ann"}, {"LOGIN", "bob"}, {"USERNAME", "cy"}, {"USER", "dee"}}, "ANN"},
      {{{"NWUSERNAME", ""}, {"LOGIN", "bob"}, {"USERNAME", "cy"}}, "BOB"},
      {{{"USERNAME", "  Cy Young "}, {"USER", "dee"}}, "CY YOUNG"},
      {{{"USER", "dee"}, {"LOGNAME", "ed"}}, "DEE"},
      {{{"USER", ""}, {"LOGNAME", "ed"}}, "ED"},
      {{{"LOGIN", "jos\xC3\xA9"}}, "JOS\xC3\x89"},
      {{{"LOGIN", "   "}, {"USER", "dee"}}, "DEE"}, // blanks trim to nothing and give way
      {{{"NWUSERNAME", " "}, {"LOGIN", " "}, {"USERNAME", " "}}, ""},
  };
  for (const auto& c : cases) {
    const auto lookup = [&](const char* variable) -> const char* {
      const auto found = c.variables.find(variable);
      return found == c.variables.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(PlayerNameFrom(lookup), c.name);
  }
}

TEST(PlayerName, ComesFromTheProcessEnvironment) {
  for (const char* variable : {"NWUSERNAME", "LOGIN", "USERNAME"}) ::unsetenv(variable);
  ::setenv("USER", " tester ", 1);
  EXPECT_EQ(GetPlayerName(), "TESTER");
}

} // namespace
} // namespace falbrik
