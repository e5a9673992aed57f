#pragma once
// A results screen over a fresh application folder, a fake sound and
// counted callbacks.

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screens/results/results_screen.h"
#include "sound/fake_sound_player.h"
#include "storage/app_folder.h"
#include "storage/score_file.h"

namespace falbrik {

inline std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "<missing>";
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

inline void PutFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct ResultsFixture : ::testing::Test {
  ResultsFixture() {
    qputenv("FALBRIK_HOME", folder.path().toUtf8());
    vars.playerName = "ANN";
    sound.AddFile(MusicPath(), std::chrono::seconds(3));
  }
  ~ResultsFixture() override {
    // Screens closed by "Play Again" go once their handler has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qunsetenv("FALBRIK_HOME");
  }

  static std::string ScorePath() { return AppPath(kScoreFileName); }
  static std::string MusicPath() { return SoundPath("Music3.wav"); }
  std::string SavedGamePath() const { return PlayerFilePath(vars.playerName, ".fsav"); }
  std::string SettingsPath() const { return PlayerFilePath(vars.playerName, ".fini"); }

  // The tables as the file holds them now.
  static ScoreTables FileTables() {
    ScoreTables tables = ScoreTables::ResultsDesign();
    std::string motd;
    ParseScoresForResults(FileText(ScorePath()), tables, motd);
    return tables;
  }

  static void WriteFileTables(const ScoreTables& tables, const std::string& motd = "") {
    ASSERT_TRUE(WriteScores(ScorePath(), tables, motd));
  }

  ResultsScreen& screen() {
    EXPECT_TRUE(results.isLoaded());
    return results;
  }

  // The start-up: the title screen's reading creates the screen hidden,
  // then a game is played to the given result and ends.
  ResultsScreen& GameOver(std::int32_t score, std::int16_t lines) {
    results.ReadScores();
    vars.score = score;
    vars.linesCleared = lines;
    results.ShowAtGameOver();
    return screen();
  }

  QTemporaryDir folder;
  PublicVars vars;
  FakeSound sound;
  int playAgainCount = 0;
  int endProgramCount = 0;
  std::vector<std::string> told; // the message boxes shown
  ResultsScreen results{vars, sound.Factory(),
                        {[this] { ++playAgainCount; }, [this] { ++endProgramCount; },
                         [this](QWidget*, const std::string& text) { told.push_back(text); }}};
};

} // namespace falbrik
