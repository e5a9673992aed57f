// Falbrik: a falling-block puzzle game.
#include <QApplication>

#include <cstdio>

#include "app/bench_mode.h"
#include "app/command_line.h"
#include "app/platform_choice.h"
#include "app/window_flow.h"
#include "ui/dialogs.h"

int main(int argc, char** argv) {
  // Answered before Qt starts, so that they work without a display.
  if (const auto answer = falbrik::CommandLineAnswer(argc, argv)) {
    std::fputs(answer->c_str(), stdout);
    return 0;
  }
  falbrik::ApplyPlatformChoice();
  QApplication app(argc, argv);
  // The program ends through its own steps only, never because the last
  // window closed (the title screen closes before the game screen opens).
  QApplication::setQuitOnLastWindowClosed(false);
  falbrik::QtDialogs dialogs;
  falbrik::WindowFlow flow(dialogs, falbrik::MakeSoundPlayer);
  flow.Start();
  falbrik::StartBenchMode(flow);
  return QApplication::exec();
}
