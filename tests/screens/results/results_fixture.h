#pragma once
// A results screen over a fresh application folder, a fake sound and
// counted callbacks.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/results/results_screen.h"
#include "sound/fake_sound_player.h"
#include "storage/app_folder.h"
#include "storage/score_file.h"
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"

namespace falbrik {

struct ResultsFixture : ::testing::Test {
  ResultsFixture() {
    environment.Set("FALBRIK_HOME", folder.path().toStdString());
    vars.playerName = "ANN";
    session = SessionOf(vars.playerName); // on this folder, as the screen reads it
    sound.AddFile(MusicPath(), std::chrono::seconds(3));
  }
  ~ResultsFixture() override {
    // Screens closed by "Play Again" go once their handler has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static std::string ScorePath() { return AppPath(kScoreFileName); }
  static std::string MusicPath() { return SoundPath("Music3.wav"); }
  std::string SavedGamePath() const { return PlayerSavedGamePath(vars.playerName); }
  std::string SettingsPath() const { return PlayerSettingsPath(vars.playerName); }

  // The tables as the file holds them now.
  static ScoreTables FileTables() {
    ScoreTables tables = ScoreTables::ResultsDesign();
    std::string motd;
    ParseScoresForResults(testing::ReadFile(ScorePath()), tables, motd);
    return tables;
  }

  static void WriteFileTables(const ScoreTables& tables, const std::string& motd = "") {
    ASSERT_TRUE(WriteScores(ScorePath(), tables, motd));
  }

  // Turns the event loop until no step waits for the tables' lock any more;
  // false when one still waits after the lock's whole patience.
  bool FinishLockWaits() {
    QElapsedTimer clock;
    clock.start();
    while (results.waitingForTables() && clock.elapsed() < 2 * kScoreLockPatience.count())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return !results.waitingForTables();
  }

  ResultsScreen& screen() {
    EXPECT_TRUE(results.isLoaded());
    return results;
  }

  // The start-up: the title screen's reading creates the screen hidden,
  // then a game is played to the given result and ends.
  ResultsScreen& GameOver(std::int32_t score, std::int16_t lines) {
    results.ReadScores();
    game.score = score;
    game.lines = lines;
    results.ShowAtGameOver(game, proof);
    return screen();
  }

  QTemporaryDir folder;
  testing::ScopedEnvironment environment;
  PublicVars vars;
  Session session;
  GameResult game;       // the finished game's result, handed to the screen
  GameProof proof = [] { // and its record, which a stand-in keeper takes as it is
    GameProof game;
    RecordPart part;
    part.seed = 17;
    part.runs = {{GameEvent::Tick, 40}, {GameEvent::End, 1}};
    game.record.parts.push_back(part);
    return game;
  }();
  FakeSound sound;
  int playAgainCount = 0;
  int endProgramCount = 0;
  std::vector<std::string> told;                          // the message boxes shown
  std::vector<std::pair<KeptTable, std::string>> watched; // the games the screen asked to watch
  ResultsScreen results{ResultsScreenServices{
      vars, session, sound.Factory(), [this] { ++playAgainCount; }, [this] { ++endProgramCount; },
      [this](QWidget*, const std::string& text) { told.push_back(text); },
      [this](KeptTable table, const std::string& name, QWidget*) { watched.emplace_back(table, name); }}};
};

} // namespace falbrik
