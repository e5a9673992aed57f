// falbrik-pictures OUTPUT_FOLDER: writes background.png and icon.png.

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

#include "draw_pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: falbrik-pictures OUTPUT_FOLDER\n", stderr);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "falbrik-pictures: cannot make %s\n", argv[1]);
    return 1;
  }
  const bool saved = falbrik::pictures::Background().save(folder.filePath(QStringLiteral("background.png"))) &&
                     falbrik::pictures::WindowIcon().save(folder.filePath(QStringLiteral("icon.png")));
  if (!saved) {
    std::fprintf(stderr, "falbrik-pictures: cannot write the pictures into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
