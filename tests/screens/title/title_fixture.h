#pragma once
// A title screen on a fresh application folder, with scripted boxes, fake
// sound, an injected account, and the results screen's reader and
// message-of-the-day edit played by the score file routines themselves.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/title/title_screen.h"
#include "screens/title/title_window.h"
#include "sound/fake_sound_player.h"
#include "storage/score_file.h"
#include "support/scoped_environment.h"
#include "ui/scripted_dialogs.h"

namespace falbrik::testing {

class TitleTest : public ::testing::Test {
protected:
  TitleTest();
  ~TitleTest() override;

  // The player's name variables: everything unset but the ones given. The
  // session follows them, as a new start of the program would find them.
  void SetPlayerVariables(std::initializer_list<std::pair<const char*, const char*>> variables);

  std::string HomeFile(const std::string& name) const;
  void WriteHomeFile(const std::string& name, const std::string& bytes) const;
  std::string ReadHomeFile(const std::string& name) const;
  std::vector<std::string> HomeListing() const; // file names and sizes, sorted

  // The screen over this fixture's services, made on first use with the
  // session found then.
  TitleScreen& Screen();
  // Shows the title screen; the window must be open afterwards.
  TitleWindow& ShowTitle();
  // Lets the posted deletions run (a closed window goes then).
  static void FlushDeletes();

  QTemporaryDir home_;
  ScopedEnvironment environment_;
  PublicVars vars_;
  Session session_;
  TitleVars titleVars_;
  ScriptedDialogs dialogs_;
  FakeSound sound_;
  std::optional<OsAccount> account_ = OsAccount{"jsmith"};
  std::vector<std::string> adminNames_ = {"Mira Quillfern", "falbrikops"};
  ScoreTables tables_ = ScoreTables::ResultsDesign();
  // What the callbacks saw, in order: "readScores", "openGame",
  // "showKeys", "endProgram".
  std::vector<std::string> events_;
  std::vector<GameStart> starts_; // how each "openGame" opened the game
  int seedAsks_ = 0;              // the first game's seed asked for ahead

private:
  std::unique_ptr<TitleScreen> screen_;
};

} // namespace falbrik::testing
