// falbrik-screenshot OUTPUT.png: starts the program on the current X
// display with a scratch data folder, starts a game, lets a few pieces fall
// and saves a picture of the game window (for the package's metainfo).
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include "falbrik_program.h"
#include "x_session.h"

using namespace std::chrono_literals;
using namespace falbrik::xdrive;

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: falbrik-screenshot OUTPUT.png\n", stderr);
    return 2;
  }
  QTemporaryDir home;
  Program program(QStringLiteral(FALBRIK_PROGRAM), home.path());
  const auto title = WaitForWindow(kTitle, kTitleSize, 30s);
  if (!title) {
    std::fputs("falbrik-screenshot: no title screen\n", stderr);
    return 1;
  }
  QThread::msleep(1500); // the intro has settled
  ClickAt(*title, kStartGameX, kStartGameY);
  const auto game = WaitForWindow(kTitle, kGameSize, 15s);
  if (!game) {
    std::fputs("falbrik-screenshot: no game screen\n", stderr);
    return 1;
  }
  // A few pieces placed to both sides, so that the board shows a heap.
  const QStringList moves[] = {{"Left", "Left", "Left", "Left"},
                               {"Right", "Right", "Right", "Up"},
                               {"Up", "Left"},
                               {"Right", "Right", "Right", "Right", "Right"}};
  for (const QStringList& keys : moves) {
    QThread::msleep(300);
    TypeKeys(*game, keys);
    TypeKeys(*game, QStringList(26, "Down"), 4);
  }
  QThread::msleep(1200);
  const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(game->id.toULongLong());
  if (picture.size() != kGameSize || !picture.save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "falbrik-screenshot: cannot save the game window to %s\n", argv[1]);
    return 1;
  }
  return 0;
}
