#include "app/window_flow.h"

#include <QCoreApplication>
#include <QTimer>

#include <string>

#include "storage/app_folder.h"
#include "storage/player_name.h"
#include "storage/saved_game.h"
#include "storage/settings.h"

namespace falbrik {

WindowFlow::WindowFlow(Dialogs& dialogs, SoundPlayerFactory makeSoundPlayer)
    : dialogs_(dialogs),
      game_(GameScreenServices{engine_, relay_, dialogs, std::move(makeSoundPlayer), [this] { EndProgram(); },
                               [this] { ShowResults(); }}) {}

void WindowFlow::Start() {
  random_.Seed(Random::ClockSeed());
  vars_.playerName = GetPlayerName();
  vars_.saveVersion = kSaveVersion;
  ReadSettings(PlayerFilePath(vars_.playerName, ".fini"), vars_);
  vars_.savedGameExists = HasSavedGame(PlayerFilePath(vars_.playerName, ".fsav"));
  game_.Open();
}

void WindowFlow::ShowResults() {
  // The game screen is still closing when this is called; the box waits
  // until it has gone.
  QTimer::singleShot(0, [this] {
    const std::string result =
        "Game over.\r\nScore: " + std::to_string(vars_.score) + "\r\nLines: " + std::to_string(vars_.linesCleared);
    dialogs_.ShowMessage(nullptr, result, kApplicationTitle);
    DeleteSavedGame(PlayerFilePath(vars_.playerName, ".fsav"));
    game_.Open();
  });
}

// Every window goes without running its closing steps again.
void WindowFlow::EndProgram() { QCoreApplication::exit(0); }

} // namespace falbrik
