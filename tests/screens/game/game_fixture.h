#pragma once
// A game screen on the offscreen platform, in an application folder of its
// own, with scripted dialogs and fake sound players. Every box the screen
// shows is checked to find GAMETIMER stopped.

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/engine_setup.h"
#include "screens/game/game_screen.h"
#include "screens/game/game_screen_setup.h"
#include "screens/game/game_window.h"
#include "sound/fake_sound_player.h"
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"
#include "ui/scripted_dialogs.h"

namespace falbrik {

class GameFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the screen as the title screen would.
  void Open();
  // Leaves a saved game for the next opening: a new game played for a few
  // ticks and left with "Save / Exit" answered Yes.
  void SaveAGame();
  // The screen as a fresh program run would have it: the same folder and
  // player, the engine state from before.
  void RestartScreen();

  GameWindow& window() const { return *screen->window(); }
  Engine& engine() const { return GameScreenSetup::EngineOf(*screen); }
  GameState& game() const { return EngineSetup::State(engine()); }
  const SavedGameMarks& marks() const { return GameScreenSetup::MarksOf(*screen); }
  QLabel& Label(const char* name) const;
  bool Shown(const char* name) const { return !Label(name).isHidden(); }
  QTimer& Timer(const char* name) const;
  void Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&window(), static_cast<Qt::Key>(qtKey), modifiers);
  }
  void Click(const char* name) { QTest::mouseClick(&Label(name), Qt::LeftButton); }
  void Tick() { screen->OnGameTimer(); }
  // Lets windows that have closed go.
  void Settle();

  bool Paused() const;
  std::string SavedGamePath() const;
  std::string SettingsPath() const;
  int MusicPlayer() const { return sound.PlayerCount(); } // the newest player

  QTemporaryDir home;
  testing::ScopedEnvironment environment;
  FakeSound sound;
  ScriptedDialogs dialogs;
  PublicVars vars;
  Session session;                                 // built with each screen, for vars.playerName
  static constexpr std::uint64_t kSeed = 20260101; // every game's
  GameSeed nextSeed{kSeed, false, {}};             // as the next game takes it
  std::unique_ptr<GameScreen> screen;
  int programEnds = 0;
  int resultsShown = 0;
  GameResult shownResult; // the last result handed to the results
  GameProof shownProof;   // and its record
};

} // namespace falbrik
