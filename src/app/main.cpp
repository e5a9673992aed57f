// Falbrik: a falling-block puzzle game.
#include <QApplication>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/bench_hook.h"
#include "app/command_line.h"
#include "app/display_guard.h"
#include "app/platform_choice.h"
#include "app/window_flow.h"
#include "assets/pictures.h"
#include "ui/dialogs.h"

int main(int argc, char** argv) {
  // Answered before Qt starts, so that they work without a display.
  if (const auto answer = falbrik::AnswerCommandLine(argc, argv)) {
    std::fputs(answer->text.c_str(), answer->status == 0 ? stdout : stderr);
    return answer->status;
  }
  std::unique_ptr<QApplication> app;
  {
    const falbrik::DisplayGuard guard;
    falbrik::ApplyPlatformChoice();
    app = std::make_unique<QApplication>(argc, argv);
  }
  // The program ends through its own steps only, never because the last
  // window closed (the title screen closes before the game screen opens).
  QApplication::setQuitOnLastWindowClosed(false);
  falbrik::QtDialogs dialogs(falbrik::WindowIcon());
  falbrik::WindowFlow flow(dialogs, falbrik::MakeSoundPlayer);
  if (const std::optional<std::string> watch = falbrik::WatchArgument(argc, argv)) {
    // Nothing to watch has been told in a box already.
    if (!flow.StartWatching(*watch)) return 1;
    return QApplication::exec();
  }
  flow.Start();
  falbrik::StartBenchMode(flow);
  return QApplication::exec();
}
