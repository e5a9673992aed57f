// falbrik-pictures OUTPUT_FOLDER: writes background.png, icon.png and the
// theme icons icons/NNxNN/falbrik.png.

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

#include "draw_pictures.h"

// Exit status 2 means a wrong command line, 1 a folder or picture that could not be made.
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
  // The && stops at the first failure, so icon.png is not attempted once background.png has
  // failed.
  bool saved = falbrik::pictures::Background().save(folder.filePath(QStringLiteral("background.png"))) &&
               falbrik::pictures::WindowIcon().save(folder.filePath(QStringLiteral("icon.png")));
  for (const int size : falbrik::pictures::kThemeIconSizes) {
    const QString sized = QStringLiteral("icons/%1x%1").arg(size);
    // A failure stays in saved, so later sizes are skipped and the one check after the loop
    // reports it. The folder comes first because QImage::save does not create it.
    saved = saved && folder.mkpath(sized) &&
            falbrik::pictures::ThemeIcon(size).save(folder.filePath(sized + QStringLiteral("/falbrik.png")));
  }
  if (!saved) {
    std::fprintf(stderr, "falbrik-pictures: cannot write the pictures into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
